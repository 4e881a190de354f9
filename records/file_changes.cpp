#include "records/file_changes.h"

namespace records {

platform::FileRef set_aside_name(const platform::FileRef& file) {
    std::filesystem::path path = platform::temporary_path(file.path, 0);
    path.replace_extension(".old");
    return {file.files, path};
}

void FileChanges::replace(const platform::FileRef& file, const std::vector<std::string>& records) {
    RecordWriter& out = replace(file);
    for (const std::string& r : records) out.write_line(r);
}

RecordWriter& FileChanges::replace(const platform::FileRef& file) {
    Change c;
    c.file = file;
    c.replaces = true;
    c.existed = file_exists(file);
    c.writer = RecordWriter::open_replace(file);
    changes_.push_back(std::move(c));
    return *changes_.back().writer;
}

void FileChanges::remove(const platform::FileRef& file) {
    Change c;
    c.file = file;
    changes_.push_back(std::move(c));
}

std::vector<std::string> FileChanges::commit() {
    // New files first: a failure later removes them with the run's other new files.
    for (Change& c : changes_) {
        if (!c.replaces || c.existed) continue;
        c.writer->commit();
        c.published = true;
    }
    // The files to remove that are there now; the last change to make needs no copy set
    // aside: when it fails, nothing of it is done.
    for (Change& c : changes_)
        if (!c.replaces) c.existed = file_exists(c.file);
    std::size_t last = changes_.size();
    for (std::size_t k = 0; k < changes_.size(); ++k)
        if (changes_[k].existed) last = k;
    try {
        for (std::size_t k = 0; k < changes_.size(); ++k) {
            Change& c = changes_[k];
            if (!c.existed) continue;
            if (k == last) {
                if (c.replaces) c.writer->commit(); else delete_file(c.file);
                break;
            }
            rename_file(c.file, set_aside_name(c.file));
            c.set_aside = true;
            if (c.replaces) {
                c.writer->commit();
                c.published = true;
            }
        }
    } catch (const RunError&) {
        // Every file set aside goes back in its place, the newest change first.
        for (auto it = changes_.rbegin(); it != changes_.rend(); ++it) {
            if (!it->set_aside) continue;
            if (it->published) delete_file(it->file);
            rename_file(set_aside_name(it->file), it->file);
        }
        throw;
    }
    std::vector<std::string> kept;
    for (const Change& c : changes_) {
        if (!c.set_aside) continue;
        try {
            delete_file(set_aside_name(c.file));
        } catch (const RunError& e) {
            kept.push_back(" The earlier " + c.file.label() + " remains as " + set_aside_name(c.file).label() + ": " +
                           e.cause());
        }
    }
    changes_.clear();
    return kept;
}

}  // namespace records

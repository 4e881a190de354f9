#include "water_layer/transaction.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <stdexcept>

#include "records/record_file.h"
#include "records/run_error.h"

namespace water_layer {

namespace {

constexpr const char* JOURNAL_TITLE = "SCALING TO THE WATER COLUMN";
constexpr const char* JOURNAL_END = "END";

// The files that the scaling changes: no journal may name any other.
const std::vector<std::string> REPLACED = {"REZUL.AUX", "CRTEZ.AUX", "SUBFLX.AUX", "OPBOVAL.AUX", "ULAZ.AUX",
                                           "INPUT.AUX", "INFORM4.AUX", "TOCKE.AUX",  "ZATON.AUX"};
const std::vector<std::string> REMOVED = {"SCALE.AUX",  "TOCKE.AUX",  "AIRFLUX.AUX", "ZAGA.AUX",
                                          "INFORM5.AUX", "POINT.AUX", "REZUL0.AUX",  "REZUL1.AUX",
                                          "REZUL2.AUX", "REZUL3.AUX", "IZLAZ.AUX",   "WATER.AUX",
                                          "SEDIMENT.AUX"};

bool allowed(FileStep::Kind kind, const std::string& name) {
    const std::vector<std::string>& names = kind == FileStep::Kind::Replace ? REPLACED : REMOVED;
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::vector<std::string> words_of(const std::string& record) {
    std::istringstream in(record);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// The records of a file; nullopt when it does not exist.
std::optional<std::vector<std::string>> records_of(common::Run& run, const std::string& name) {
    std::optional<records::RecordReader> in = records::RecordReader::open_old(run.file(name));
    if (!in) return std::nullopt;
    return in->lines();
}

std::string current_fingerprint(common::Run& run, const std::string& name) {
    return fingerprint_of(records_of(run, name));
}

// True when a step before step k removes the file that step k names.
template <class Step>
bool removed_before(const std::vector<Step>& steps, std::size_t k) {
    for (std::size_t m = 0; m < k; ++m)
        if (steps[m].kind == FileStep::Kind::Remove && steps[m].name == steps[k].name) return true;
    return false;
}

// Before a journal of an earlier run is carried out: every file it names must be as the
// change left it so far. A replacement done finds its file holding the new content; one still
// to do finds its new content as written and its file as it was when the change began (or
// removed by an earlier step of the journal); a removal still to do finds its file unchanged.
void check_unchanged(common::Run& run, const std::vector<JournalEntry>& entries) {
    const auto stale = [](const std::string& name) {
        return records::RunError(JOURNAL_NAME, name + " has changed since the scaling that this journal "
                                                      "completes: nothing is done");
    };
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const JournalEntry& e = entries[k];
        const std::string now = current_fingerprint(run, e.name);
        if (e.kind == FileStep::Kind::Replace) {
            const std::string content = current_fingerprint(run, new_content_name(e.name));
            if (content == "-") {  // done
                if (now != e.new_fingerprint) throw stale(e.name);
                continue;
            }
            if (content != e.new_fingerprint) throw stale(new_content_name(e.name));
            if (now != e.fingerprint && !(removed_before(entries, k) && now == "-")) throw stale(e.name);
            continue;
        }
        if (now == "-") continue;  // done
        bool published_anew = false;
        for (std::size_t m = k + 1; m < entries.size(); ++m)
            if (entries[m].kind == FileStep::Kind::Replace && entries[m].name == e.name)
                published_anew = !records::file_exists(run.file(new_content_name(e.name)));
        if (!published_anew && now != e.fingerprint) throw stale(e.name);
    }
}

// The journal's entries done in order, then the journal removed. Each step may have been done
// by an earlier run already: a replacement whose new content is gone is passed over, and so
// is a removal of a file that a later replacement has already published anew.
void carry_out(common::Run& run, const std::vector<JournalEntry>& entries) {
    for (const JournalEntry& e : entries) {
        if (e.kind != FileStep::Kind::Replace) continue;
        records::keep_on_failure(run.file(e.name));
        records::keep_on_failure(run.file(new_content_name(e.name)));
    }
    records::keep_on_failure(run.file(JOURNAL_NAME));
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const JournalEntry& e = entries[k];
        if (e.kind == FileStep::Kind::Replace) {
            records::replace_file(run.file(new_content_name(e.name)), run.file(e.name));
            continue;
        }
        bool published_anew = false;
        for (std::size_t m = k + 1; m < entries.size() && !published_anew; ++m) {
            if (entries[m].kind == FileStep::Kind::Replace && entries[m].name == e.name) {
                published_anew = !records::file_exists(run.file(new_content_name(e.name)));
            }
        }
        if (!published_anew) records::delete_file(run.file(e.name));
    }
    records::delete_file(run.file(JOURNAL_NAME));
}

}  // namespace

FileStep replace_step(std::string name, std::function<void(const platform::FileRef&)> write) {
    return {FileStep::Kind::Replace, std::move(name), std::move(write)};
}

FileStep remove_step(std::string name) { return {FileStep::Kind::Remove, std::move(name), {}}; }

FileStep replace_step(std::string name, std::vector<std::string> records) {
    return replace_step(std::move(name), [lines = std::move(records)](const platform::FileRef& file) {
        records::RecordWriter out = records::RecordWriter::open_replace(file);
        for (const std::string& r : lines) out.write_line(r);
        out.commit();
    });
}

std::string fingerprint_of(const std::optional<std::vector<std::string>>& records) {
    if (!records) return "-";
    std::uint64_t hash = 14695981039346656037ULL;
    const auto add = [&hash](unsigned char c) {
        hash ^= c;
        hash *= 1099511628211ULL;
    };
    for (const std::string& r : *records) {
        for (char c : r) add(static_cast<unsigned char>(c));
        add('\n');
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::string new_content_name(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    return (dot == std::string::npos ? name : name.substr(0, dot)) + ".NEW";
}

std::vector<std::string> journal_records(const std::vector<JournalEntry>& entries) {
    std::vector<std::string> out = {JOURNAL_TITLE};
    for (const JournalEntry& e : entries) {
        out.push_back(e.kind == FileStep::Kind::Replace
                          ? "RENAME " + new_content_name(e.name) + " TO " + e.name + " " + e.fingerprint + " " +
                                e.new_fingerprint
                          : "DELETE " + e.name + " " + e.fingerprint);
    }
    out.push_back(JOURNAL_END);
    return out;
}

std::vector<JournalEntry> parse_journal(const std::vector<std::string>& lines) {
    const auto bad = [](std::size_t record, const std::string& what) {
        return records::RunError(JOURNAL_NAME, "record " + std::to_string(record) + ": " + what);
    };
    if (lines.empty() || lines.front() != JOURNAL_TITLE) throw bad(1, "not the journal of a scaling");
    std::vector<JournalEntry> entries;
    for (std::size_t k = 1; k < lines.size(); ++k) {
        const std::vector<std::string> w = words_of(lines[k]);
        if (w.size() == 1 && w[0] == JOURNAL_END) {
            if (k + 1 != lines.size()) throw bad(k + 2, "a record after the end record");
            return entries;
        }
        JournalEntry e;
        const auto is_fingerprint = [](const std::string& f) {
            return f == "-" || (f.size() == 16 && f.find_first_not_of("0123456789abcdef") == std::string::npos);
        };
        if (w.size() == 6 && w[0] == "RENAME" && w[2] == "TO" && w[1] == new_content_name(w[3]) && is_fingerprint(w[4]) &&
            is_fingerprint(w[5]) && w[5] != "-") {
            e = {FileStep::Kind::Replace, w[3], w[4], w[5]};
        } else if (w.size() == 3 && w[0] == "DELETE" && is_fingerprint(w[2])) {
            e = {FileStep::Kind::Remove, w[1], w[2]};
        } else {
            throw bad(k + 1, "not a step of the journal");
        }
        if (!allowed(e.kind, e.name)) throw bad(k + 1, "names a file that the scaling does not change");
        entries.push_back(e);
    }
    throw records::RunError(JOURNAL_NAME, "ends before its end record (the journal is incomplete)");
}

void commit_change(common::Run& run, const std::vector<FileStep>& steps) {
    std::vector<JournalEntry> entries;
    for (std::size_t k = 0; k < steps.size(); ++k) {
        const FileStep& s = steps[k];
        if (!allowed(s.kind, s.name)) throw std::invalid_argument("the scaling does not change " + s.name);
        // A file rewritten in place must be one the run may write (a file removed before its
        // new content is published is not rewritten).
        if (s.kind == FileStep::Kind::Replace && !removed_before(steps, k)) records::check_rewritable(run.file(s.name));
        entries.push_back({s.kind, s.name, current_fingerprint(run, s.name)});
    }
    // The new contents, each complete under its own name and noted as written; then the
    // journal, published whole.
    for (std::size_t k = 0; k < steps.size(); ++k) {
        if (steps[k].kind != FileStep::Kind::Replace) continue;
        const std::string name = new_content_name(steps[k].name);
        steps[k].write(run.file(name));
        entries[k].new_fingerprint = current_fingerprint(run, name);
    }
    records::RecordWriter journal = records::RecordWriter::open_new_complete(run.file(JOURNAL_NAME));
    for (const std::string& r : journal_records(entries)) journal.write_line(r);
    journal.commit();
    // From here on the change is made: a failure leaves the journal for the next run.
    carry_out(run, entries);
}

bool complete_unfinished_change(common::Run& run) {
    const std::optional<records::RecordReader> journal = records::RecordReader::open_old(run.file(JOURNAL_NAME));
    if (!journal) return false;
    const std::vector<JournalEntry> entries = parse_journal(journal->lines());
    check_unchanged(run, entries);
    carry_out(run, entries);
    return true;
}

}  // namespace water_layer

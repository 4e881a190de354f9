#pragma once
// The files interface: every file operation of a program goes through one Files object,
// reached through the Run, so that a test can fail any call. Small calls with explicit
// results (0 or an errno value), no hidden state; the real file system, a wrapper that fails
// the n-th call and a wrapper that remembers what a run created live here.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The result of a call that found something other than a regular file (a FIFO, a device, a
// directory) where it needs one.
inline constexpr int NOT_REGULAR = 1 << 20;

// The text of a result for messages ("No space left on device", "not a regular file").
std::string error_text(int err);

struct FileStatus {
    bool exists = false;
    bool regular = false;
    bool writable = false;  // a write permission bit is set and the process may write it
    unsigned mode = 0;      // the permission bits
};

enum class OpenMode {
    New,        // exclusive create: EEXIST when the name exists
    Either,     // created when absent, kept as it is when present
    Temporary,  // exclusive create of a scratch file that a signal ending the run removes
};

using Handle = int;

class Files {
public:
    virtual ~Files() = default;

    // The existence test (the name itself, a link is not followed). 0 with st.exists false
    // when there is no such name.
    virtual int status(const std::filesystem::path& path, FileStatus& st) = 0;
    // The whole contents of a regular file: ENOENT when there is none, NOT_REGULAR for a FIFO,
    // a device or a directory (never blocks on one).
    virtual int read_all(const std::filesystem::path& path, std::string& data) = 0;
    // Opens a file for writing at its end; a file it creates gets the permission bits `perms`
    // exactly, or with 0 the usual ones (0666 less the umask). `created` tells whether this
    // call made the file.
    virtual int open_write(const std::filesystem::path& path, OpenMode mode, unsigned perms, Handle& handle,
                           bool& created) = 0;
    virtual int truncate(Handle handle, std::uint64_t size) = 0;
    // Writes all of `data` at the end of the file.
    virtual int write(Handle handle, std::string_view data) = 0;
    virtual int sync(Handle handle) = 0;
    // Releases the handle, also when the result is an error.
    virtual int close(Handle handle) = 0;
    // EEXIST when `to` exists; ENOENT when `from` does not.
    virtual int rename_no_replace(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    // Replaces `to` when it exists.
    virtual int rename_replace(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    // Removes a regular file: ENOENT when there is none, NOT_REGULAR for anything else.
    virtual int remove(const std::filesystem::path& path) = 0;
    // Tells the files of a run that `path` stays when the run ends on a run-time error: the
    // journal of a multi-file change and the files it names, which the next run completes.
    // No file-system call; only the files of a run (RunFiles) act on it.
    virtual void keep_on_failure(const std::filesystem::path& path) { (void)path; }
};

// A file name together with the files interface that reaches it. Converts to its path so that
// a test may hand it to the standard library.
struct FileRef {
    Files* files = nullptr;
    std::filesystem::path path;

    operator const std::filesystem::path&() const { return path; }
    // The name a message gives the file: its last component ("ZATON.AUX").
    std::string label() const;
    // The file of this name in the same directory and file system.
    FileRef sibling(std::string_view name) const { return {files, path.parent_path() / name}; }
};

// The machine's file system, by direct system calls. Scratch files (OpenMode::Temporary) are
// registered until they are renamed or removed, so that a signal ending the run can remove
// them (remove_temporaries_on_signal).
class RealFiles : public Files {
public:
    int status(const std::filesystem::path& path, FileStatus& st) override;
    int read_all(const std::filesystem::path& path, std::string& data) override;
    int open_write(const std::filesystem::path& path, OpenMode mode, unsigned perms, Handle& handle,
                   bool& created) override;
    int truncate(Handle handle, std::uint64_t size) override;
    int write(Handle handle, std::string_view data) override;
    int sync(Handle handle) override;
    int close(Handle handle) override;
    int rename_no_replace(const std::filesystem::path& from, const std::filesystem::path& to) override;
    int rename_replace(const std::filesystem::path& from, const std::filesystem::path& to) override;
    int remove(const std::filesystem::path& path) override;
};

// The name of scratch file number `attempt` for `target`: in the same directory, hidden, and
// marked with the process so that two runs never share one.
std::filesystem::path temporary_path(const std::filesystem::path& target, unsigned attempt);

// Removes every registered scratch file; async-signal-safe (unlink only).
void remove_temporaries_on_signal();

// The fallback of rename_no_replace for file systems without an exclusive rename: a hard
// link (which fails on an existing target) and the removal of the old name.
int rename_by_link(const std::filesystem::path& from, const std::filesystem::path& to);

// Fails one call: the n-th call made through it (counting from 1) returns the error a full
// disk gives (ENOSPC) when it writes, creates or renames, or the error of a vanished or
// unreadable file (EIO) when it reads, tests or removes; every other call goes to `inner`.
// With n = 0 no call fails.
class FaultyFiles : public Files {
public:
    FaultyFiles(Files& inner, long fail_at) : inner_(inner), fail_at_(fail_at) {}
    int status(const std::filesystem::path& path, FileStatus& st) override;
    int read_all(const std::filesystem::path& path, std::string& data) override;
    int open_write(const std::filesystem::path& path, OpenMode mode, unsigned perms, Handle& handle,
                   bool& created) override;
    int truncate(Handle handle, std::uint64_t size) override;
    int write(Handle handle, std::string_view data) override;
    int sync(Handle handle) override;
    int close(Handle handle) override;
    int rename_no_replace(const std::filesystem::path& from, const std::filesystem::path& to) override;
    int rename_replace(const std::filesystem::path& from, const std::filesystem::path& to) override;
    int remove(const std::filesystem::path& path) override;
    // Passed on; not a call that can fail.
    void keep_on_failure(const std::filesystem::path& path) override { inner_.keep_on_failure(path); }

    long calls() const { return calls_; }
    // True once the call to fail has been made.
    bool failed() const { return fail_at_ > 0 && calls_ >= fail_at_; }
    // What the failed call was ("write ZATON.AUX"), for the messages of a test.
    const std::string& failed_call() const { return failed_call_; }

private:
    // True when this call is the one to fail.
    bool fails(std::string_view what, const std::filesystem::path& path);
    Files& inner_;
    long fail_at_;
    long calls_ = 0;
    std::string failed_call_;
};

// A wrapper that hands every call to `inner`; a wrapper overrides only what it adds to.
class ForwardingFiles : public Files {
public:
    explicit ForwardingFiles(Files& inner) : inner_(inner) {}
    int status(const std::filesystem::path& path, FileStatus& st) override { return inner_.status(path, st); }
    int read_all(const std::filesystem::path& path, std::string& data) override { return inner_.read_all(path, data); }
    int open_write(const std::filesystem::path& path, OpenMode mode, unsigned perms, Handle& handle,
                   bool& created) override {
        return inner_.open_write(path, mode, perms, handle, created);
    }
    int truncate(Handle handle, std::uint64_t size) override { return inner_.truncate(handle, size); }
    int write(Handle handle, std::string_view data) override { return inner_.write(handle, data); }
    int sync(Handle handle) override { return inner_.sync(handle); }
    int close(Handle handle) override { return inner_.close(handle); }
    int rename_no_replace(const std::filesystem::path& from, const std::filesystem::path& to) override {
        return inner_.rename_no_replace(from, to);
    }
    int rename_replace(const std::filesystem::path& from, const std::filesystem::path& to) override {
        return inner_.rename_replace(from, to);
    }
    int remove(const std::filesystem::path& path) override { return inner_.remove(path); }
    void keep_on_failure(const std::filesystem::path& path) override { inner_.keep_on_failure(path); }

protected:
    Files& inner_;
};

// The files of one run: every call goes to `inner`, and the names that the run creates (a new
// file, a file opened either way that did not exist, the target of a rename that did not exist)
// are remembered, so that undo() can remove them when the run ends on a run-time error. A name
// the run removes again is forgotten. A rename whose source the run did not create moves a
// file that was there before the run: its target is not a creation (also when the run had
// created a file of that name), so undo() never removes it (a file set aside and renamed back
// stays where it was).
class RunFiles : public ForwardingFiles {
public:
    explicit RunFiles(Files& inner) : ForwardingFiles(inner) {}
    int open_write(const std::filesystem::path& path, OpenMode mode, unsigned perms, Handle& handle,
                   bool& created) override;
    int rename_no_replace(const std::filesystem::path& from, const std::filesystem::path& to) override;
    int rename_replace(const std::filesystem::path& from, const std::filesystem::path& to) override;
    int remove(const std::filesystem::path& path) override;
    // The name is no longer one that undo() removes, now or after a later creation.
    void keep_on_failure(const std::filesystem::path& path) override;

    // Removes every file that the run created and that is still there, but those kept.
    void undo();
    const std::vector<std::filesystem::path>& created() const { return created_; }

private:
    void note_created(const std::filesystem::path& path);
    void forget(const std::filesystem::path& path);
    // After a rename of `from` to `to`: `to` is a creation of the run when `creation`.
    void moved(const std::filesystem::path& from, const std::filesystem::path& to, bool creation);
    bool is_created(const std::filesystem::path& path) const;
    std::vector<std::filesystem::path> created_;
    std::vector<std::filesystem::path> kept_;
};

// The data-file name as DOMAIN.AUX gives it: blanks trimmed, '\' separators become '/'.
std::string data_file_name(std::string_view raw);

// The option argument of tovel1 and tovel7: the first two characters of argument 1 read
// with (I2). No argument (nullptr) or blanks give 0, "123" gives 12, "-1" gives -1;
// nullopt when they are not an integer ("ab"), which the caller reports as a run-time error.
std::optional<int> option_argument(const char* argument);

}  // namespace platform

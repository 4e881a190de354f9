// Record files and file operations in a fresh temporary directory.
#include "records/record_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>

#include <filesystem>

#include "platform/files.h"
#include "records/run_error.h"
#include "support/test_run.h"

namespace {

using records::RecordReader;
using records::RecordWriter;
using records::RunError;
using testing_support::TempDir;
using Lines = std::vector<std::string>;

// Entries of every kind directly in the directory are counted, so a temporary file left behind by
// a writer shows up as one too many.
std::size_t entries(const TempDir& dir) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++n;
    return n;
}

TEST(RecordReader, DropsCarriageReturnsAndStopsAtCtrlZ) {
    TempDir dir;
    // Just the one carriage return next to the newline belongs to the line end, so "second\r\r\n"
    // keeps its first one. "\r\n" alone is an empty record, and 0x1a ends the data although more
    // bytes follow.
    dir.write("DOS.AUX", "first\r\nsecond\r\r\n\r\nlast\r\n\x1a\r\nhidden\r\n");
    RecordReader in = RecordReader::open_required(dir / "DOS.AUX");
    EXPECT_EQ(in.lines(), (Lines{"first", "second\r", "", "last"}));
    // A last line without a newline still counts as a record.
    dir.write("NOEOL.AUX", "a\nb");
    EXPECT_EQ(RecordReader::open_required(dir / "NOEOL.AUX").lines(), (Lines{"a", "b"}));
    dir.write("EMPTY.AUX", "");
    EXPECT_TRUE(RecordReader::open_required(dir / "EMPTY.AUX").lines().empty());
    // One newline makes one empty record, while the empty file above makes none.
    dir.write("BLANK.AUX", "\n");
    EXPECT_EQ(RecordReader::open_required(dir / "BLANK.AUX").lines(), (Lines{""}));
}

TEST(RecordReader, ReadsRewindsStepsBackAndDeletes) {
    TempDir dir;
    dir.write("ZATON.AUX", "  10  20\r\n0.1500E+01\r\n   7\r\n");
    std::optional<RecordReader> in = RecordReader::open_old(dir / "ZATON.AUX");
    ASSERT_TRUE(in);
    int nx = 0, ny = 0, k = 0;
    float v = 0;
    // A successful read uses up one record, however many numbers it takes from it: two here, then
    // one from the second record.
    ASSERT_EQ(in->read_free({nx, ny}), records::ReadStatus::Ok);
    // The field is ten characters wide and "0.1500E+01" fills it exactly. 1.5 has an exact binary
    // form, so the value can be compared with ==.
    ASSERT_EQ(in->read_fixed("(E10.4)", {v}), records::ReadStatus::Ok);
    EXPECT_EQ(v, 1.5f);
    EXPECT_EQ(in->record_number(), 2u);
    // Stepping back from position 2 makes record 2 the next one again, so the same real is read a
    // second time before the 7 of record 3.
    in->back_one();
    ASSERT_EQ(in->read_fixed("(E10.4)", {v}), records::ReadStatus::Ok);
    ASSERT_EQ(in->read_free({k}), records::ReadStatus::Ok);
    EXPECT_EQ(k, 7);
    EXPECT_TRUE(in->at_end());
    // Running out of records is a status, not an exception. The failed read does not advance the
    // count: the error built next still names record 3.
    EXPECT_EQ(in->read_free({k}), records::ReadStatus::End);
    EXPECT_EQ(in->record_error("not a number").what(), std::string("ZATON.AUX: record 3: not a number"));
    in->rewind();
    // One target takes just the first number of "  10  20"; the 20 is passed over without an
    // error.
    ASSERT_EQ(in->read_free({k}), records::ReadStatus::Ok);
    EXPECT_EQ(k, 10);
    in->close_delete();
    EXPECT_FALSE(dir.exists("ZATON.AUX"));
}

TEST(RecordReader, AbsentFiles) {
    TempDir dir;
    // A missing file is an ordinary answer for open_old, an empty optional. open_required turns
    // the same case into an exception.
    EXPECT_FALSE(RecordReader::open_old(dir / "NONE.AUX"));
    try {
        RecordReader::open_required(dir / "ZATON.AUX");
        FAIL();
    } catch (const RunError& e) {
        // The error carries the bare name without the temporary directory, so messages do not
        // depend on where the run takes place. line() puts the given program name in front.
        EXPECT_EQ(e.file(), "ZATON.AUX");
        EXPECT_EQ(e.line("tovel3"), "tovel3: ZATON.AUX: file not found");
    }
    std::filesystem::create_directory(dir / "SUB.AUX");
    EXPECT_THROW(RecordReader::open_old(dir / "SUB.AUX"), RunError);  // there, but not readable
}

TEST(RecordWriter, NewIsExclusive) {
    TempDir dir;
    {
        RecordWriter out = RecordWriter::open_new(dir / "LOSE.AUX");
        // 1X gives the leading blank and I4 sets 12 right-aligned in four columns, hence the two
        // blanks after the colon.
        out.write("(1X,'Incorrect data in the row:',I4,'.')", {12});
        // The slash ends one record and the end of the write ends another, so this adds two empty
        // lines. With the newline of the text above, the file ends in three.
        out.write("(/)");
        out.close();
    }
    EXPECT_EQ(dir.read("LOSE.AUX"), " Incorrect data in the row:  12.\n\n\n");
    try {
        // The refusal must come before the file is touched; the content is compared again below to
        // show that the failed open did not truncate it.
        RecordWriter::open_new(dir / "LOSE.AUX");
        FAIL();
    } catch (const RunError& e) {
        EXPECT_EQ(std::string(e.what()), "LOSE.AUX: file already exists");
    }
    EXPECT_EQ(dir.read("LOSE.AUX"), " Incorrect data in the row:  12.\n\n\n");
}

TEST(RecordWriter, EitherWayReplacesFromTheStart) {
    TempDir dir;
    // The old text is longer than the new one, so overwriting in place without cutting the rest
    // would leave a visible tail.
    dir.write("INFORM0.AUX", "old line one\nold line two\nold line three\n");
    {
        RecordWriter out = RecordWriter::open_either(dir / "INFORM0.AUX");
        out.write_line("new");
    }  // closed by the destructor: what was written stays
    EXPECT_EQ(dir.read("INFORM0.AUX"), "new\n");
    RecordWriter::open_either(dir / "INFORM0.AUX").close();  // nothing written: left as it was
    EXPECT_EQ(dir.read("INFORM0.AUX"), "new\n");
    // With no file of that name, open_either creates one.
    RecordWriter created = RecordWriter::open_either(dir / "FRESH.AUX");
    created.write("(2I4)", {1, 2});
    created.close();
    EXPECT_EQ(dir.read("FRESH.AUX"), "   1   2\n");
}

TEST(RecordWriter, AppendsAfterTheLastLine) {
    TempDir dir;
    dir.write("INFORM4.AUX", "one\n");
    // The end mark has to go before text is added: a reader stops at it and would never see "two".
    // The old line keeps its \r\n, while the new one ends in \n alone.
    dir.write("DOS.AUX", "one\r\n\x1a");
    // The missing newline is supplied first, otherwise the two records would run together as
    // "onetwo". NEW.AUX in the list below does not exist and starts empty.
    dir.write("NOEOL.AUX", "one");
    for (const char* name : {"INFORM4.AUX", "DOS.AUX", "NOEOL.AUX", "NEW.AUX"}) {
        RecordWriter out = RecordWriter::open_append(dir / name);
        out.write_line("two");
        out.close();
    }
    EXPECT_EQ(dir.read("INFORM4.AUX"), "one\ntwo\n");
    EXPECT_EQ(dir.read("DOS.AUX"), "one\r\ntwo\n");
    EXPECT_EQ(dir.read("NOEOL.AUX"), "one\ntwo\n");
    EXPECT_EQ(dir.read("NEW.AUX"), "two\n");
    EXPECT_EQ(RecordReader::open_required(dir / "DOS.AUX").lines(), (Lines{"one", "two"}));
}

TEST(RecordWriter, ReplaceIsAtomic) {
    TempDir dir;
    dir.write("REZUL.AUX", "old\n");
    ::chmod((dir / "REZUL.AUX").path.c_str(), 0640);
    {
        RecordWriter out = RecordWriter::open_replace(dir / "REZUL.AUX");
        out.write_line("new 1");
        out.write_line("new 2");
        EXPECT_EQ(dir.read("REZUL.AUX"), "old\n");  // untouched until the commit
        // The second entry is the temporary file. It lies in the same directory as its target, and
        // a rename can only work within one file system.
        EXPECT_EQ(entries(dir), 2u);
        out.commit();
    }
    EXPECT_EQ(dir.read("REZUL.AUX"), "new 1\nnew 2\n");
    // The published file is a new one, so the 0640 of the old file has to be carried over to it
    // explicitly.
    EXPECT_EQ(std::filesystem::status(dir / "REZUL.AUX").permissions() & std::filesystem::perms::all,
              std::filesystem::perms(0640));
    EXPECT_EQ(entries(dir), 1u);

    {
        RecordWriter out = RecordWriter::open_replace(dir / "REZUL.AUX");
        // Each record is two fields of ten characters and a newline, so about 420000 bytes are
        // written. Abandoning the writer must therefore also work after data has reached the disk.
        for (int k = 0; k < 20000; ++k) out.write("(10E10.4)", {1.0f, 2.0f});  // past any buffer
    }  // destroyed without commit: the old file stays, the temporary file is gone
    EXPECT_EQ(dir.read("REZUL.AUX"), "new 1\nnew 2\n");
    EXPECT_EQ(entries(dir), 1u);

    // Without an old file the rule is the same: the name does not appear until the commit.
    RecordWriter fresh = RecordWriter::open_replace(dir / "ULAZ.AUX");
    fresh.write_line("x");
    EXPECT_FALSE(dir.exists("ULAZ.AUX"));
    fresh.commit();
    EXPECT_EQ(dir.read("ULAZ.AUX"), "x\n");
    EXPECT_THROW(fresh.write_line("y"), RunError);  // closed
}

TEST(RecordWriter, RewritesKeepThePermissionBitsWhateverTheUmask) {
    // This mask strips all group and other bits from newly created files, so 0666 would become
    // 0600 unless the writer sets the mode itself. The mask belongs to the whole process and is
    // put back at the end.
    const mode_t umask_before = ::umask(077);
    for (const unsigned mode : {0666u, 0640u, 0604u}) {
        for (int rewrite = 0; rewrite < 3; ++rewrite) {
            TempDir dir;
            dir.write("INFORM4.AUX", "old\n");
            ::chmod((dir / "INFORM4.AUX").path.c_str(), mode);
            // The three ways to rewrite an existing file are tried in turn, each in a directory of
            // its own: 0 is either, 1 is replace, 2 is append.
            RecordWriter out = rewrite == 0   ? RecordWriter::open_either(dir / "INFORM4.AUX")
                               : rewrite == 1 ? RecordWriter::open_replace(dir / "INFORM4.AUX")
                                              : RecordWriter::open_append(dir / "INFORM4.AUX");
            out.write_line("new");
            out.close();
            struct stat st {};
            ::stat((dir / "INFORM4.AUX").path.c_str(), &st);
            // The mask removes the file type, which st_mode holds together with the permission
            // bits.
            EXPECT_EQ(st.st_mode & 07777, mode) << std::oct << mode << " " << rewrite;
        }
    }
    ::umask(umask_before);
}

TEST(RecordWriter, NewCompleteAppearsOnlyWhenComplete) {
    TempDir dir;
    const auto path = dir / "ZAGA.AUX";
    {
        // Abandoned before commit: no file, no temporary file.
        auto out = RecordWriter::open_new_complete(path);
        // Until the commit the text lives under a temporary name, so another program cannot find a
        // half-written file under the final one.
        out.write_line("first");
        EXPECT_FALSE(std::filesystem::exists(path));
    }
    EXPECT_EQ(entries(dir), 0u);

    auto out = RecordWriter::open_new_complete(path);
    out.write_line("one");
    out.write_line("two");
    out.commit();
    EXPECT_EQ(dir.read("ZAGA.AUX"), "one\ntwo\n");
    EXPECT_EQ(entries(dir), 1u);

    // An existing file is refused at the open.
    EXPECT_THROW(RecordWriter::open_new_complete(path), records::RunError);

    // A file that appears while the writer works is never replaced, nor deleted.
    const auto other = dir / "SCALE.AUX";
    // The name is still free here, so the open succeeds. The check at the open is therefore not
    // enough, and the commit has to refuse an existing target by itself.
    auto late = RecordWriter::open_new_complete(other);
    late.write_line("ours");
    dir.write("SCALE.AUX", "theirs\n");
    EXPECT_THROW(late.commit(), records::RunError);
    EXPECT_EQ(dir.read("SCALE.AUX"), "theirs\n");
    auto dropped = RecordWriter::open_new_complete(dir / "TOCKE.AUX");
    dir.write("TOCKE.AUX", "theirs\n");
    // Before a commit the writer owns just its temporary file. Deleting by the target name would
    // remove the other program's file.
    dropped.close_delete();
    EXPECT_EQ(dir.read("TOCKE.AUX"), "theirs\n");
    // ZAGA.AUX, SCALE.AUX and TOCKE.AUX remain; the failed commit and the dropped writer both
    // cleaned up their temporary files.
    EXPECT_EQ(entries(dir), 3u);
}

TEST(RecordWriter, FailedReplaceLeavesTheOldFile) {
    TempDir dir;
    std::filesystem::create_directory(dir / "REZUL.AUX");
    dir.write("REZUL.AUX/keep", "x");  // a target that cannot be replaced
    try {
        // The target is refused at the open, so the caller learns of it before producing output
        // that could not be published.
        RecordWriter out = RecordWriter::open_replace(dir / "REZUL.AUX");
        FAIL();
    } catch (const RunError& e) {
        EXPECT_EQ(e.file(), "REZUL.AUX");
        EXPECT_EQ(e.cause(), "not a regular file");
    }
    EXPECT_EQ(dir.read("REZUL.AUX/keep"), "x");
    EXPECT_EQ(entries(dir), 1u);  // no temporary file left
}

TEST(RecordWriter, MovesAndDeletes) {
    TempDir dir;
    RecordWriter a = RecordWriter::open_new(dir / "A.AUX");
    a.write_line("a");
    // Ownership of the file passes to b. The moved-from writer counts as closed, which leaves a
    // single owner to close or delete the file.
    RecordWriter b = std::move(a);
    EXPECT_FALSE(a.is_open());
    EXPECT_TRUE(b.is_open());
    b.close_delete();
    EXPECT_FALSE(dir.exists("A.AUX"));
    RecordWriter r = RecordWriter::open_replace(dir / "B.AUX");
    r.write_line("b");
    // C.AUX is created before the assignment takes place. The old writer then ends without a
    // commit, so B.AUX never appears and its temporary file goes: one entry is left.
    r = RecordWriter::open_new(dir / "C.AUX");  // the replaced writer is abandoned
    r.close();
    EXPECT_EQ(entries(dir), 1u);
    EXPECT_TRUE(dir.exists("C.AUX"));
}

TEST(RecordWriter, AWriterReplacedByAnotherEndsAsADestroyedOneDoes) {
    // The records of a file written directly are kept; a replacement is never published.
    TempDir dir;
    dir.write("SUBFLX.AUX", "old\n");
    RecordWriter w = RecordWriter::open_new(dir / "INFORM1.AUX");
    w.write_line("the fit report");
    // The assignment ends the first writer, which wrote straight to its file, so buffered records
    // must be written out before the new state moves in.
    w = RecordWriter::open_replace(dir / "SUBFLX.AUX");
    w.write_line("new");
    // Here the writer being ended is an uncommitted replacement, so "new" is dropped and
    // SUBFLX.AUX keeps its old text.
    w = RecordWriter::open_new(dir / "ULAZ.AUX");
    w.write_line("   2");
    w.close();
    EXPECT_EQ(dir.read("INFORM1.AUX"), "the fit report\n");
    EXPECT_EQ(dir.read("SUBFLX.AUX"), "old\n");
    EXPECT_EQ(dir.read("ULAZ.AUX"), "   2\n");
    EXPECT_EQ(entries(dir), 3u);
}

TEST(RecordWriter, WriteErrorsAreRunErrors) {
    // The first write of the buffer fails as on a full disk: a RunError naming the file, and
    // no file is left behind.
    TempDir dir;
    platform::RealFiles real;
    platform::FaultyFiles full(real, 2);  // call 1 creates the file, call 2 writes
    // The file reference pairs the path with the object that carries out the file operations,
    // which is how the fault gets under the writer.
    RecordWriter out = RecordWriter::open_new({&full, dir.path() / "ZAGA.AUX"});
    // This succeeds because the line just goes into the buffer. The full disk is noticed at the
    // close, so a caller that skips close() would miss the error.
    out.write_line("x");
    try {
        out.close();
        FAIL();
    } catch (const RunError& e) {
        EXPECT_EQ(e.file(), "ZAGA.AUX");
        EXPECT_EQ(e.cause(), "cannot write: No space left on device");
    }
    EXPECT_FALSE(out.is_open());
    // A failed writer never reports success afterwards.
    for (int k = 0; k < 2; ++k) {
        try {
            // The first error is remembered: closing again and writing again both throw it with
            // the same text, although neither reaches the disk.
            if (k == 0) out.close();
            else out.write_line("y");
            ADD_FAILURE() << k;
        } catch (const RunError& e) {
            EXPECT_EQ(std::string(e.what()), "ZAGA.AUX: cannot write: No space left on device") << k;
        }
    }
}

TEST(RecordWriter, RewritesKeepTheOldFileUntilComplete) {
    // Either way, append and replace of an existing file all go through a temporary file: a
    // failure at any call leaves the old file as it was and no temporary file.
    for (long fail_at = 1; fail_at <= 8; ++fail_at) {
        for (int mode = 0; mode < 3; ++mode) {
            TempDir dir;
            dir.write("INFORM4.AUX", "old\n");
            platform::RealFiles real;
            platform::FaultyFiles faulty(real, fail_at);
            const platform::FileRef file{&faulty, dir.path() / "INFORM4.AUX"};
            bool failed = false;
            try {
                RecordWriter out = mode == 0   ? RecordWriter::open_either(file)
                                   : mode == 1 ? RecordWriter::open_append(file)
                                               : RecordWriter::open_replace(file);
                out.write_line("new");
                out.close();
            } catch (const RunError&) {
                failed = true;
            }
            // The two must agree in both directions: an injected fault may not be swallowed, and
            // no error may be reported without one.
            EXPECT_EQ(failed, faulty.failed()) << fail_at << " " << mode;
            // After a success, append gives "old\nnew\n" and the other two give "new\n". After a
            // failure all three must still show "old\n".
            const std::string expected = !failed ? (mode == 1 ? "old\nnew\n" : "new\n") : "old\n";
            EXPECT_EQ(dir.read("INFORM4.AUX"), expected) << fail_at << " " << mode;
            EXPECT_EQ(entries(dir), 1u) << fail_at << " " << mode;
        }
    }
}

TEST(RecordWriter, UnwindingPublishesNothing) {
    TempDir dir;
    dir.write("LOSE.AUX", "old\n");
    try {
        // Leaving a scope normally publishes what such a writer holds, as an earlier test shows.
        // When an exception destroys it the output may be incomplete, so the destructor has to
        // tell the two cases apart.
        RecordWriter either = RecordWriter::open_either(dir / "LOSE.AUX");
        either.write_line("new");
        // This kind needs an explicit commit in either case, so ZAGA.AUX must not appear.
        RecordWriter fresh = RecordWriter::open_new_complete(dir / "ZAGA.AUX");
        fresh.write_line("x");
        throw RunError("ZATON.AUX", "record 2: cannot read");
    } catch (const RunError&) {
    }
    EXPECT_EQ(dir.read("LOSE.AUX"), "old\n");
    EXPECT_EQ(entries(dir), 1u);
}

TEST(RecordWriter, ReadOnlyAndOddFiles) {
    TempDir dir;
    dir.write("INPUT.AUX", "old\n");
    ::chmod((dir / "INPUT.AUX").path.c_str(), 0444);
    // Renaming over a file needs write permission for the directory, not for the file, so the
    // system alone would let a read-only file be replaced. The writers have to look at its mode
    // themselves. The openers share one signature and can be looped over.
    for (auto open : {RecordWriter::open_replace, RecordWriter::open_either, RecordWriter::open_append}) {
        try {
            open(dir / "INPUT.AUX");
            FAIL();
        } catch (const RunError& e) {
            EXPECT_EQ(std::string(e.what()), "INPUT.AUX: is read-only");
        }
    }
    EXPECT_EQ(dir.read("INPUT.AUX"), "old\n");
    // A plain open of a FIFO for reading waits until some process opens it for writing, so a wrong
    // order of checks would show as a hanging test.
    ASSERT_EQ(::mkfifo((dir / "DRAGA.AUX").path.c_str(), 0644), 0);
    try {
        RecordReader::open_old(dir / "DRAGA.AUX");  // never blocks on a FIFO
        FAIL();
    } catch (const RunError& e) {
        EXPECT_EQ(std::string(e.what()), "DRAGA.AUX: not a regular file");
    }
}

TEST(Files, DeleteAndExist) {
    TempDir dir;
    dir.write("X.AUX", "x");
    EXPECT_TRUE(records::file_exists(dir / "X.AUX"));
    EXPECT_TRUE(records::delete_file(dir / "X.AUX"));
    EXPECT_FALSE(records::file_exists(dir / "X.AUX"));
    // Deleting a missing file is not an error; the result just tells whether there was something
    // to delete.
    EXPECT_FALSE(records::delete_file(dir / "X.AUX"));
    std::filesystem::create_directory(dir / "D.AUX");
    // Existence is about the name, whatever kind of entry holds it, so true does not mean that the
    // entry can be deleted or read.
    EXPECT_TRUE(records::file_exists(dir / "D.AUX"));
    EXPECT_THROW(records::delete_file(dir / "D.AUX"), RunError);  // regular files only
    EXPECT_TRUE(records::file_exists(dir / "D.AUX"));
}

TEST(Files, RenameNeverReplaces) {
    TempDir dir;
    dir.write("VIDEOXXX.AUX", "picture");
    dir.write("ILLUS1.AUX", "older picture");
    // An occupied target throws and leaves both files alone. A missing source, further down, only
    // returns false.
    EXPECT_THROW(records::rename_file(dir / "VIDEOXXX.AUX", dir / "ILLUS1.AUX"), RunError);
    EXPECT_EQ(dir.read("ILLUS1.AUX"), "older picture");
    EXPECT_EQ(dir.read("VIDEOXXX.AUX"), "picture");
    EXPECT_TRUE(records::rename_file(dir / "VIDEOXXX.AUX", dir / "ILLUS2.AUX"));
    EXPECT_EQ(dir.read("ILLUS2.AUX"), "picture");
    EXPECT_FALSE(dir.exists("VIDEOXXX.AUX"));
    EXPECT_FALSE(records::rename_file(dir / "VIDEOXXX.AUX", dir / "ILLUS3.AUX"));
    // The fallback for file systems without an exclusive rename refuses an existing target too.
    dir.write("VIDEOXXX.AUX", "picture");
    // This lower layer returns an errno value, 0 for success, instead of throwing. Creating a hard
    // link fails if the name exists, so the refusal needs no separate check that another process
    // could slip past.
    EXPECT_EQ(platform::rename_by_link(dir / "VIDEOXXX.AUX", dir / "ILLUS1.AUX"), EEXIST);
    EXPECT_EQ(dir.read("ILLUS1.AUX"), "older picture");
    EXPECT_EQ(platform::rename_by_link(dir / "VIDEOXXX.AUX", dir / "ILLUS3.AUX"), 0);
    EXPECT_EQ(dir.read("ILLUS3.AUX"), "picture");
    EXPECT_FALSE(dir.exists("VIDEOXXX.AUX"));
}

TEST(Files, RunFilesUndoWhatTheRunCreated) {
    TempDir dir;
    dir.write("ZATON.AUX", "model\n");
    dir.write("SUBFLX.AUX", "old\n");
    platform::RealFiles real;
    platform::RunFiles files(real);
    // References made here go through the recording layer, while dir.write bypasses it. Files
    // written by dir therefore count as being there before the run.
    const auto file = [&](const char* name) { return platform::FileRef{&files, dir.path() / name}; };
    RecordWriter::open_new(file("TOCKE.AUX")).close();
    RecordWriter scale = RecordWriter::open_new_complete(file("SCALE.AUX"));
    scale.write_line("   2");
    scale.close();
    RecordWriter lose = RecordWriter::open_either(file("LOSE.AUX"));
    lose.write_line("x");
    lose.close();
    RecordWriter gone = RecordWriter::open_new(file("GONE.AUX"));
    gone.close_delete();
    RecordWriter subflx = RecordWriter::open_replace(file("SUBFLX.AUX"));
    subflx.write_line("new");
    subflx.close();  // replaced an existing file: not a creation
    // TOCKE.AUX, SCALE.AUX and LOSE.AUX count. GONE.AUX was created but deleted again, and
    // open_either counts because LOSE.AUX did not exist.
    EXPECT_EQ(files.created().size(), 3u);
    files.undo();
    EXPECT_FALSE(dir.exists("TOCKE.AUX"));
    EXPECT_FALSE(dir.exists("SCALE.AUX"));
    EXPECT_FALSE(dir.exists("LOSE.AUX"));
    EXPECT_EQ(dir.read("ZATON.AUX"), "model\n");
    // Undo removes created files but does not bring back replaced content, so the new text stays.
    EXPECT_EQ(dir.read("SUBFLX.AUX"), "new\n");
    EXPECT_EQ(entries(dir), 2u);
}

TEST(Files, RunFilesNeverUndoAFileThatWasThereBefore) {
    // A file set aside under another name and renamed back, or moved for good, holds what
    // was there before the run: undo() leaves it; a new file renamed into place goes.
    TempDir dir;
    dir.write("LAKE.PR1", "oldest copy\n");
    dir.write("VIDEOXXX.AUX", "picture\n");
    platform::RealFiles real;
    platform::RunFiles files(real);
    const auto file = [&](const char* name) { return platform::FileRef{&files, dir.path() / name}; };
    // The set-aside name is new in the directory, yet its content is old. Treating a rename target
    // as a creation would make undo() delete the only copy.
    EXPECT_TRUE(records::rename_file(file("LAKE.PR1"), file(".LAKE.PR1.old")));
    EXPECT_TRUE(records::rename_file(file(".LAKE.PR1.old"), file("LAKE.PR1")));
    EXPECT_TRUE(records::rename_file(file("VIDEOXXX.AUX"), file("ILLUS1.AUX")));
    RecordWriter::open_new(file("NEW.AUX")).close();
    // The creation follows the file to its new name: NEW.AUX leaves the list and NOVI.AUX is the
    // one entry in it.
    EXPECT_TRUE(records::rename_file(file("NEW.AUX"), file("NOVI.AUX")));
    EXPECT_EQ(files.created().size(), 1u);
    files.undo();
    EXPECT_EQ(dir.read("LAKE.PR1"), "oldest copy\n");
    EXPECT_EQ(dir.read("ILLUS1.AUX"), "picture\n");
    EXPECT_FALSE(dir.exists("NOVI.AUX"));
    EXPECT_EQ(entries(dir), 2u);
}

TEST(Files, DataFileNameAndOptionArgument) {
    // Blanks at both ends go and backslashes become slashes, so a path typed in DOS style works
    // here.
    EXPECT_EQ(platform::data_file_name("  DATA\\BAY\\SAMPLE.DAT   "), "DATA/BAY/SAMPLE.DAT");
    EXPECT_EQ(platform::data_file_name("   "), "");
    // An absent, empty or blank argument means 0. The empty optional is kept for text that is not
    // a number, such as a lone sign.
    EXPECT_EQ(platform::option_argument(nullptr), 0);
    EXPECT_EQ(platform::option_argument(""), 0);
    EXPECT_EQ(platform::option_argument("  "), 0);
    EXPECT_EQ(platform::option_argument("3"), 3);
    EXPECT_EQ(platform::option_argument(" 4"), 4);
    // The third digit is left out without an error, so 123 gives 12.
    EXPECT_EQ(platform::option_argument("123"), 12);
    EXPECT_EQ(platform::option_argument("-1"), -1);
    EXPECT_EQ(platform::option_argument("+5"), 5);
    EXPECT_EQ(platform::option_argument("ab"), std::nullopt);
    EXPECT_EQ(platform::option_argument("1a"), std::nullopt);
    EXPECT_EQ(platform::option_argument("-"), std::nullopt);
}

TEST(Files, ReplaceFileReplacesAndKeptFilesOutliveTheUndo) {
    TempDir dir;
    dir.write("ZATON.AUX", "old\n");
    dir.write("ZATON.NEW", "new\n");
    platform::RealFiles real;
    platform::RunFiles files(real);
    const auto file = [&](const char* name) { return platform::FileRef{&files, dir.path() / name}; };
    EXPECT_TRUE(records::replace_file(file("ZATON.NEW"), file("ZATON.AUX")));
    EXPECT_EQ(dir.read("ZATON.AUX"), "new\n");
    // The source is gone after the first call, and that gives false rather than an exception. A
    // caller can thus repeat an interrupted sequence of replacements.
    EXPECT_FALSE(records::replace_file(file("ZATON.NEW"), file("ZATON.AUX")));  // done already
    // A journal and a file it publishes anew stay when the run's creations are undone; what
    // else the run created goes.
    RecordWriter journal = RecordWriter::open_new_complete(file("SCALING.JRN"));
    journal.write_line("x");
    journal.commit();
    records::keep_on_failure(file("SCALING.JRN"));
    // TOCKE.AUX does not exist yet: the mark belongs to the name and can be set before the file is
    // published.
    records::keep_on_failure(file("TOCKE.AUX"));
    dir.write("TOCKE.NEW", "points\n");
    EXPECT_TRUE(records::replace_file(file("TOCKE.NEW"), file("TOCKE.AUX")));
    RecordWriter::open_new(file("SCALE.AUX")).close();
    files.undo();
    EXPECT_TRUE(dir.exists("SCALING.JRN"));
    EXPECT_EQ(dir.read("TOCKE.AUX"), "points\n");
    EXPECT_FALSE(dir.exists("SCALE.AUX"));
    // ZATON.AUX, SCALING.JRN and TOCKE.AUX are left.
    EXPECT_EQ(entries(dir), 3u);
}

TEST(Files, AFileMovedOverACreatedOneIsNoLongerACreation) {
    // A file that was there before the run, renamed over a file that the run created, holds
    // what was there before: undo() leaves it (a new file moved over an old one still goes).
    TempDir dir;
    dir.write("ZATON.NEW", "kept\n");
    dir.write("TOCKE.NEW", "kept too\n");
    platform::RealFiles real;
    platform::RunFiles files(real);
    const auto file = [&](const char* name) { return platform::FileRef{&files, dir.path() / name}; };
    RecordWriter::open_new(file("ZATON.AUX")).close();
    // The created, empty ZATON.AUX is overwritten by an older file, so its name must leave the
    // list of creations, or undo() would delete "kept".
    EXPECT_TRUE(records::replace_file(file("ZATON.NEW"), file("ZATON.AUX")));
    RecordWriter::open_new(file("TOCKE.AUX")).close();
    // The same result by another route: the deletion takes the name off the list, and renaming an
    // old file to it must not put it back.
    EXPECT_TRUE(records::delete_file(file("TOCKE.AUX")));
    EXPECT_TRUE(records::rename_file(file("TOCKE.NEW"), file("TOCKE.AUX")));
    RecordWriter::open_new(file("SCALE.AUX")).close();
    RecordWriter::open_new(file("SCALE.NEW")).close();
    // Both files come from the run, so the survivor is still a creation. Two entries become one,
    // SCALE.AUX.
    EXPECT_TRUE(records::replace_file(file("SCALE.NEW"), file("SCALE.AUX")));
    EXPECT_EQ(files.created().size(), 1u);
    files.undo();
    EXPECT_EQ(dir.read("ZATON.AUX"), "kept\n");
    EXPECT_EQ(dir.read("TOCKE.AUX"), "kept too\n");
    EXPECT_FALSE(dir.exists("SCALE.AUX"));
    EXPECT_EQ(entries(dir), 2u);
}

TEST(Files, AReadOnlyFileIsNeverReplacedByARename) {
    TempDir dir;
    dir.write("ZATON.AUX", "old\n");
    dir.write("ZATON.NEW", "new\n");
    ::chmod((dir / "ZATON.AUX").path.c_str(), 0444);
    try {
        records::replace_file(dir / "ZATON.NEW", dir / "ZATON.AUX");
        // ADD_FAILURE does not leave the test, so the contents are still compared below.
        ADD_FAILURE() << "replaced";
    } catch (const RunError& e) {
        EXPECT_EQ(std::string(e.what()), "ZATON.AUX: is read-only");
    }
    EXPECT_THROW(records::check_rewritable(dir / "ZATON.AUX"), RunError);
    EXPECT_EQ(dir.read("ZATON.AUX"), "old\n");
    // The refused source stays in place, so the new content is not lost.
    EXPECT_EQ(dir.read("ZATON.NEW"), "new\n");
    // Done already: the new content is gone.
    EXPECT_FALSE(records::replace_file(dir / "REZUL.NEW", dir / "ZATON.AUX"));
    // A writable file or none is replaceable.
    EXPECT_NO_THROW(records::check_rewritable(dir / "ZATON.NEW"));
    EXPECT_NO_THROW(records::check_rewritable(dir / "REZUL.AUX"));
}

}  // namespace

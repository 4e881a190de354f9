// Record files and file operations in a fresh temporary directory.
#include "records/record_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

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

std::size_t entries(const TempDir& dir) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++n;
    return n;
}

TEST(RecordReader, DropsCarriageReturnsAndStopsAtCtrlZ) {
    TempDir dir;
    dir.write("DOS.AUX", "first\r\nsecond\r\r\n\r\nlast\r\n\x1a\r\nhidden\r\n");
    RecordReader in = RecordReader::open_required(dir / "DOS.AUX");
    EXPECT_EQ(in.lines(), (Lines{"first", "second\r", "", "last"}));
    dir.write("NOEOL.AUX", "a\nb");
    EXPECT_EQ(RecordReader::open_required(dir / "NOEOL.AUX").lines(), (Lines{"a", "b"}));
    dir.write("EMPTY.AUX", "");
    EXPECT_TRUE(RecordReader::open_required(dir / "EMPTY.AUX").lines().empty());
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
    ASSERT_EQ(in->read_free({nx, ny}), records::ReadStatus::Ok);
    ASSERT_EQ(in->read_fixed("(E10.4)", {v}), records::ReadStatus::Ok);
    EXPECT_EQ(v, 1.5f);
    EXPECT_EQ(in->record_number(), 2u);
    in->back_one();
    ASSERT_EQ(in->read_fixed("(E10.4)", {v}), records::ReadStatus::Ok);
    ASSERT_EQ(in->read_free({k}), records::ReadStatus::Ok);
    EXPECT_EQ(k, 7);
    EXPECT_TRUE(in->at_end());
    EXPECT_EQ(in->read_free({k}), records::ReadStatus::End);
    EXPECT_EQ(in->record_error("not a number").what(), std::string("ZATON.AUX: record 3: not a number"));
    in->rewind();
    ASSERT_EQ(in->read_free({k}), records::ReadStatus::Ok);
    EXPECT_EQ(k, 10);
    in->close_delete();
    EXPECT_FALSE(dir.exists("ZATON.AUX"));
}

TEST(RecordReader, AbsentFiles) {
    TempDir dir;
    EXPECT_FALSE(RecordReader::open_old(dir / "NONE.AUX"));
    try {
        RecordReader::open_required(dir / "ZATON.AUX");
        FAIL();
    } catch (const RunError& e) {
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
        out.write("(1X,'Incorrect data in the row:',I4,'.')", {12});
        out.write("(/)");
        out.close();
    }
    EXPECT_EQ(dir.read("LOSE.AUX"), " Incorrect data in the row:  12.\n\n\n");
    try {
        RecordWriter::open_new(dir / "LOSE.AUX");
        FAIL();
    } catch (const RunError& e) {
        EXPECT_EQ(std::string(e.what()), "LOSE.AUX: file already exists");
    }
    EXPECT_EQ(dir.read("LOSE.AUX"), " Incorrect data in the row:  12.\n\n\n");
}

TEST(RecordWriter, EitherWayReplacesFromTheStart) {
    TempDir dir;
    dir.write("INFORM0.AUX", "old line one\nold line two\nold line three\n");
    {
        RecordWriter out = RecordWriter::open_either(dir / "INFORM0.AUX");
        out.write_line("new");
    }  // closed by the destructor: what was written stays
    EXPECT_EQ(dir.read("INFORM0.AUX"), "new\n");
    RecordWriter::open_either(dir / "INFORM0.AUX").close();  // nothing written: left as it was
    EXPECT_EQ(dir.read("INFORM0.AUX"), "new\n");
    RecordWriter created = RecordWriter::open_either(dir / "FRESH.AUX");
    created.write("(2I4)", {1, 2});
    created.close();
    EXPECT_EQ(dir.read("FRESH.AUX"), "   1   2\n");
}

TEST(RecordWriter, AppendsAfterTheLastLine) {
    TempDir dir;
    dir.write("INFORM4.AUX", "one\n");
    dir.write("DOS.AUX", "one\r\n\x1a");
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
    ::chmod((dir / "REZUL.AUX").c_str(), 0640);
    {
        RecordWriter out = RecordWriter::open_replace(dir / "REZUL.AUX");
        out.write_line("new 1");
        out.write_line("new 2");
        EXPECT_EQ(dir.read("REZUL.AUX"), "old\n");  // untouched until the commit
        EXPECT_EQ(entries(dir), 2u);
        out.commit();
    }
    EXPECT_EQ(dir.read("REZUL.AUX"), "new 1\nnew 2\n");
    EXPECT_EQ(std::filesystem::status(dir / "REZUL.AUX").permissions() & std::filesystem::perms::all,
              std::filesystem::perms(0640));
    EXPECT_EQ(entries(dir), 1u);

    {
        RecordWriter out = RecordWriter::open_replace(dir / "REZUL.AUX");
        for (int k = 0; k < 20000; ++k) out.write("(10E10.4)", {1.0f, 2.0f});  // past any buffer
    }  // destroyed without commit: the old file stays, the temporary file is gone
    EXPECT_EQ(dir.read("REZUL.AUX"), "new 1\nnew 2\n");
    EXPECT_EQ(entries(dir), 1u);

    RecordWriter fresh = RecordWriter::open_replace(dir / "ULAZ.AUX");
    fresh.write_line("x");
    EXPECT_FALSE(dir.exists("ULAZ.AUX"));
    fresh.commit();
    EXPECT_EQ(dir.read("ULAZ.AUX"), "x\n");
    EXPECT_THROW(fresh.write_line("y"), RunError);  // closed
}

TEST(RecordWriter, NewCompleteAppearsOnlyWhenComplete) {
    TempDir dir;
    const auto path = dir / "ZAGA.AUX";
    {
        // Abandoned before commit: no file, no temporary file.
        auto out = RecordWriter::open_new_complete(path);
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
    auto late = RecordWriter::open_new_complete(other);
    late.write_line("ours");
    dir.write("SCALE.AUX", "theirs\n");
    EXPECT_THROW(late.commit(), records::RunError);
    EXPECT_EQ(dir.read("SCALE.AUX"), "theirs\n");
    auto dropped = RecordWriter::open_new_complete(dir / "TOCKE.AUX");
    dir.write("TOCKE.AUX", "theirs\n");
    dropped.close_delete();
    EXPECT_EQ(dir.read("TOCKE.AUX"), "theirs\n");
    EXPECT_EQ(entries(dir), 3u);
}

TEST(RecordWriter, FailedReplaceLeavesTheOldFile) {
    TempDir dir;
    std::filesystem::create_directory(dir / "REZUL.AUX");
    dir.write("REZUL.AUX/keep", "x");  // a target that cannot be replaced
    RecordWriter out = RecordWriter::open_replace(dir / "REZUL.AUX");
    out.write_line("new");
    try {
        out.commit();
        FAIL();
    } catch (const RunError& e) {
        EXPECT_EQ(e.file(), "REZUL.AUX");
        EXPECT_NE(e.cause().find("cannot replace"), std::string::npos) << e.cause();
    }
    EXPECT_EQ(dir.read("REZUL.AUX/keep"), "x");
    EXPECT_EQ(entries(dir), 1u);  // no temporary file left
}

TEST(RecordWriter, MovesAndDeletes) {
    TempDir dir;
    RecordWriter a = RecordWriter::open_new(dir / "A.AUX");
    a.write_line("a");
    RecordWriter b = std::move(a);
    EXPECT_FALSE(a.is_open());
    EXPECT_TRUE(b.is_open());
    b.close_delete();
    EXPECT_FALSE(dir.exists("A.AUX"));
    RecordWriter r = RecordWriter::open_replace(dir / "B.AUX");
    r.write_line("b");
    r = RecordWriter::open_new(dir / "C.AUX");  // the replaced writer is abandoned
    r.close();
    EXPECT_EQ(entries(dir), 1u);
    EXPECT_TRUE(dir.exists("C.AUX"));
}

TEST(RecordWriter, WriteErrorsAreRunErrors) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    RecordWriter out = RecordWriter::open_either("/dev/full");
    out.write_line("x");
    try {
        out.close();
        FAIL();
    } catch (const RunError& e) {
        EXPECT_EQ(e.file(), "full");
        EXPECT_NE(e.cause().find("cannot write"), std::string::npos) << e.cause();
    }
    EXPECT_FALSE(out.is_open());
}

TEST(Files, DeleteAndExist) {
    TempDir dir;
    dir.write("X.AUX", "x");
    EXPECT_TRUE(platform::file_exists(dir / "X.AUX"));
    EXPECT_EQ(platform::delete_file(dir / "X.AUX"), platform::FileResult::Done);
    EXPECT_FALSE(platform::file_exists(dir / "X.AUX"));
    EXPECT_EQ(platform::delete_file(dir / "X.AUX"), platform::FileResult::Absent);
    std::filesystem::create_directory(dir / "D.AUX");
    EXPECT_TRUE(platform::file_exists(dir / "D.AUX"));
    EXPECT_EQ(platform::delete_file(dir / "D.AUX"), platform::FileResult::Failed);  // regular files only
    EXPECT_TRUE(platform::file_exists(dir / "D.AUX"));
}

TEST(Files, RenameNeverReplaces) {
    TempDir dir;
    for (auto rename : {platform::rename_no_replace, platform::rename_by_link}) {
        dir.write("VIDEOXXX.AUX", "picture");
        dir.write("ILLUS1.AUX", "older picture");
        EXPECT_EQ(rename(dir / "VIDEOXXX.AUX", dir / "ILLUS1.AUX"), platform::FileResult::Exists);
        EXPECT_EQ(dir.read("ILLUS1.AUX"), "older picture");
        EXPECT_EQ(dir.read("VIDEOXXX.AUX"), "picture");
        EXPECT_EQ(rename(dir / "VIDEOXXX.AUX", dir / "ILLUS2.AUX"), platform::FileResult::Done);
        EXPECT_EQ(dir.read("ILLUS2.AUX"), "picture");
        EXPECT_FALSE(dir.exists("VIDEOXXX.AUX"));
        EXPECT_EQ(rename(dir / "VIDEOXXX.AUX", dir / "ILLUS3.AUX"), platform::FileResult::Absent);
        std::filesystem::remove(dir / "ILLUS2.AUX");
    }
}

TEST(Files, DataFileNameAndOptionArgument) {
    EXPECT_EQ(platform::data_file_name("  DATA\\BAY\\SAMPLE.DAT   "), "DATA/BAY/SAMPLE.DAT");
    EXPECT_EQ(platform::data_file_name("   "), "");
    EXPECT_EQ(platform::option_argument(nullptr), 0);
    EXPECT_EQ(platform::option_argument(""), 0);
    EXPECT_EQ(platform::option_argument("  "), 0);
    EXPECT_EQ(platform::option_argument("3"), 3);
    EXPECT_EQ(platform::option_argument(" 4"), 4);
    EXPECT_EQ(platform::option_argument("123"), 12);
    EXPECT_EQ(platform::option_argument("-1"), -1);
    EXPECT_EQ(platform::option_argument("+5"), 5);
    EXPECT_EQ(platform::option_argument("ab"), std::nullopt);
    EXPECT_EQ(platform::option_argument("1a"), std::nullopt);
    EXPECT_EQ(platform::option_argument("-"), std::nullopt);
}

}  // namespace

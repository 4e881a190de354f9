#include "diagnose/analysis.h"

#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "diagnose/boxes.h"
#include "diagnose/user_data.h"
#include "model/domain.h"

namespace diagnose {

namespace {

constexpr std::size_t LINE_WIDTH = 77;  // every line is read and copied 77 columns wide
constexpr std::size_t ALL_LINES = std::numeric_limits<std::size_t>::max();

constexpr const char* CONTACT_FILE = "CONTACT.DAT";
constexpr const char* NAME_NOT_SET = " The support contact is not set: write its name as line 1 of CONTACT.DAT.";
constexpr const char* ADDRESS_NOT_SET = " Its postal address is not set: write it as line 2 of CONTACT.DAT.";

// A text cut to the width of the file's lines.
std::string cut(std::string text) {
    if (text.size() > LINE_WIDTH) text.resize(LINE_WIDTH);
    return text;
}

bool blank(const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; }

// Records 6 and 7 of the header: lines 1 and 2 of CONTACT.DAT, each replaced by the advice
// where to set it when the file, or that line, is missing or blank.
std::vector<std::string> support_contact(common::Run& run) {
    std::vector<std::string> contact = {NAME_NOT_SET, ADDRESS_NOT_SET};
    auto settings = records::RecordReader::open_old(run.file(CONTACT_FILE));
    if (!settings) return contact;
    std::string line;
    for (std::string& record : contact) {
        if (!settings->next_line(line)) break;
        if (!blank(line)) record = cut(line);
    }
    return contact;
}

void write_advice_header(common::Run& run, records::RecordWriter& out) {
    out.write_line(" In case you cannot resolve the error by consulting the manual and");
    out.write_line(" this file, ask for an expertise and advice by mailing a diskette");
    out.write_line(" with ANALYSIS.AUX (this file) and the printout of ANALYSIS.AUX to");
    out.write_line(" the following address:");
    out.write_line("");
    for (const std::string& record : support_contact(run)) out.write_line(record);
    out.write_line("");
}

void write_separator(records::RecordWriter& out) {
    out.write_line("");
    out.write_line("");
}

// Copies at most `limit` further lines of `in`, each as exactly 77 columns: cut, or filled
// with blanks.
void copy_lines(records::RecordReader& in, records::RecordWriter& out, std::size_t limit) {
    std::string line;
    for (std::size_t k = 0; k < limit && in.next_line(line); ++k) {
        line.resize(LINE_WIDTH, ' ');
        out.write_line(line);
    }
}

// A file that may be absent: a separator and its first `limit` lines when it exists.
void copy_optional_file(common::Run& run, const char* name, records::RecordWriter& out, std::size_t limit) {
    auto in = records::RecordReader::open_old(run.file(name));
    if (!in) return;
    write_separator(out);
    copy_lines(*in, out, limit);
}

// A file the OPIS.AUX form requires: a separator and its first `limit` lines.
void copy_required_file(common::Run& run, const char* name, records::RecordWriter& out, std::size_t limit) {
    auto in = records::RecordReader::open_required(run.file(name));
    write_separator(out);
    copy_lines(in, out, limit);
}

// The user's data file that DOMAIN.AUX names, title row included, directly behind what was
// written before; nothing when either file is missing.
void copy_user_data(common::Run& run, records::RecordWriter& out) {
    const platform::FileRef domain = run.file("DOMAIN.AUX");
    if (!records::file_exists(domain)) return;
    const auto data_file = user_data_file(run, model::read_domain_name(domain).fname);
    if (!data_file) return;
    auto data = records::RecordReader::open_old(*data_file);
    if (!data) return;
    copy_lines(*data, out, 1005);
}

void show_closing_box(common::Run& run) {
    const std::string line = "    Look into file ANALYSIS.AUX for the diagnostic of errors.";
    acknowledge(run, {&line, 1});
}

}  // namespace

void write_analysis_from_opis(common::Run& run, records::RecordReader& opis) {
    run.begin_step("the diagnostics file");
    // Written under a temporary name and put in place of an existing file when complete.
    auto out = records::RecordWriter::open_replace(run.file("ANALYSIS.AUX"));
    write_advice_header(run, out);
    copy_lines(opis, out, 1000);
    copy_required_file(run, "IZVOR.AUX", out, 1000);
    copy_optional_file(run, "OPBOUN.AUX", out, 20);
    copy_optional_file(run, "REST.AUX", out, 20);
    copy_required_file(run, "ADJUST.AUX", out, ALL_LINES);
    copy_user_data(run, out);
    out.commit();
    show_closing_box(run);
}

void write_analysis_from_lose(common::Run& run, records::RecordReader& lose) {
    run.begin_step("the diagnostics file");
    // Created as new (an existing file is a run-time error) and published when complete.
    auto out = records::RecordWriter::open_new_complete(run.file("ANALYSIS.AUX"));
    write_advice_header(run, out);
    copy_lines(lose, out, 10);
    if (auto zaton = records::RecordReader::open_old(run.file("ZATON.AUX"))) copy_lines(*zaton, out, 500);
    copy_user_data(run, out);
    out.commit();
    show_closing_box(run);
}

}  // namespace diagnose

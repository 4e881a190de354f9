/*
 * Plays the terminal, keyboard and mouse from memory, so that a program can run without a machine
 * and be examined afterwards. The screen keeps a grid of cells and a 1-based cursor that each
 * write moves on. Single keys and whole lines come from one byte string through a shared position,
 * so either kind of read consumes what the other would have seen. The mouse steps through its
 * script by counting readings, not time.
 */
#include "platform/fakes.h"

#include <algorithm>

namespace platform {

namespace {
constexpr int ROWS = 25, COLS = 80;
}

// ---- HeadlessScreen

HeadlessScreen::HeadlessScreen() : cells_(ROWS * COLS) {}

void HeadlessScreen::clear_screen() {
    // Blanks take the current colours, so colours must be set before clearing; restore_text_mode()
    // instead goes back to 7 on 0.
    for (Cell& c : cells_) c = Cell{' ', text_colour_, background_};
    row_ = 1;
    col_ = 1;
    ++clears_;
}

void HeadlessScreen::set_background_colour(long colour) { background_ = colour; }

void HeadlessScreen::set_text_colour(int colour) { text_colour_ = colour; }

void HeadlessScreen::set_text_position(int row, int col) {
    row_ = std::clamp(row, 1, ROWS);
    col_ = std::clamp(col, 1, COLS);
}

void HeadlessScreen::write_text(std::string_view cp437) {
    ++writes_;
    for (char c : cp437) {
        if (row_ > ROWS) break;  // past the last row: nothing more fits
        cells_[(row_ - 1) * COLS + (col_ - 1)] =
            Cell{static_cast<unsigned char>(c), text_colour_, background_};
        if (++col_ > COLS) {
            col_ = 1;
            ++row_;
        }
    }
    // A character written at row 25, column 80 moves the cursor to row 26; it is put back on the
    // last cell, so the next write overwrites that cell.
    if (row_ > ROWS) {
        row_ = ROWS;
        col_ = COLS;
    }
}

void HeadlessScreen::set_text_cursor(bool on) { cursor_on_ = on; }

void HeadlessScreen::restore_text_mode() {
    text_colour_ = 7;
    background_ = 0;
    for (Cell& c : cells_) c = Cell{};
    row_ = 1;
    col_ = 1;
    ++clears_;
}

const Cell& HeadlessScreen::cell(int row, int col) const {
    // Row 26 makes at() throw, but the index is checked only as a whole, so callers must keep col
    // within 1 to 80.
    return cells_.at((row - 1) * COLS + (col - 1));
}

std::string HeadlessScreen::row_text(int row) const {
    std::string out;
    for (int col = 1; col <= COLS; ++col) out += static_cast<char>(cell(row, col).ch);
    return out;
}

// ---- RecordingConsole

std::string RecordingConsole::text() const {
    std::string out;
    for (const auto& line : lines_) out += line + '\n';
    return out;
}

// ---- ScriptedKeys

ScriptedKeys::ScriptedKeys(std::string bytes) : bytes_(std::move(bytes)) {}

int ScriptedKeys::next_key() {
    while (pos_ < bytes_.size()) {
        const Decoded d = decoder_.next(std::string_view(bytes_).substr(pos_), true);
        // Bytes that decode to no key are consumed too, and the search goes on behind them.
        pos_ += d.length;
        if (d.kind == Decoded::Kind::Key) return d.key;
    }
    return 0;
}

int ScriptedKeys::poll() {
    ++polls_;
    // A piped key arrives after one empty poll, as a person's next key does.
    if (just_returned_) {
        just_returned_ = false;
        return 0;
    }
    // For the script "ab" successive polls return a, 0, b, 0.
    const int k = next_key();
    just_returned_ = k != 0;
    return k;
}

int ScriptedKeys::poll_to_drop() {
    ++polls_;
    just_returned_ = false;
    return 0;
}

int ScriptedKeys::get() {
    ++polls_;
    const int k = next_key();
    // get() ignores the flag but sets it, so a poll right after a key from get() comes back empty.
    just_returned_ = k != 0;
    return k;
}

bool ScriptedKeys::at_end() {
    // Only keys count: what is left may be bytes that decode to nothing.
    std::size_t pos = pos_;
    // Looks ahead with a copy of the decoder and of the position, so asking consumes nothing.
    KeyDecoder probe = decoder_;
    while (pos < bytes_.size()) {
        const Decoded d = probe.next(std::string_view(bytes_).substr(pos), true);
        if (d.kind == Decoded::Kind::Key) return false;
        pos += d.length;
    }
    return true;
}

bool ScriptedKeys::read_line(std::string& line) {
    line.clear();
    if (pos_ >= bytes_.size()) return false;
    const std::size_t end = bytes_.find('\n', pos_);
    // A last line without a newline still counts as a line; the call after it returns false.
    if (end == std::string::npos) {
        line = bytes_.substr(pos_);
        pos_ = bytes_.size();
    } else {
        line = bytes_.substr(pos_, end - pos_);
        pos_ = end + 1;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    just_returned_ = false;
    // The line has taken bytes past the decoder, so it starts afresh for the next key.
    decoder_ = KeyDecoder{};
    return true;
}

// ---- ScriptedMouse

int ScriptedMouse::state(int& x, int& y) {
    ++readings_;
    // A loop, so that steps of zero readings are passed over. With readings of 2 and 1, the third
    // call gives the second step and the fourth finds the mouse at rest.
    while (step_ < steps_.size() && used_ >= steps_[step_].readings) {
        ++step_;
        used_ = 0;
    }
    if (step_ >= steps_.size()) {
        x = last_x_;
        y = last_y_;
        return 0;
    }
    const MouseStep& s = steps_[step_];
    ++used_;
    last_x_ = x = s.x;
    last_y_ = y = s.y;
    return s.buttons;
}

}  // namespace platform

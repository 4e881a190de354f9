#include "platform/terminal.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include "platform/cp437.h"
#include "platform/files.h"

namespace platform {

namespace {

constexpr int ROWS = 25, COLS = 80;
constexpr char MOUSE_ON[] = "\x1b[?1000h\x1b[?1003h\x1b[?1006h";
constexpr char MOUSE_OFF[] = "\x1b[?1006l\x1b[?1003l\x1b[?1000l";
constexpr char RESET_COLOURS_SHOW_CURSOR[] = "\x1b[0m\x1b[?25h";
constexpr char STATUS_REQUEST[] = "\x1b[5n";  // the terminal answers ESC [ 0 n

std::string cursor_to(int row, int col) {
    return "\x1b[" + std::to_string(row) + ";" + std::to_string(col) + "H";
}

bool blank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

std::string right_trimmed(std::string s) {
    const std::size_t end = s.find_last_not_of(' ');
    s.erase(end == std::string::npos ? 0 : end + 1);
    return s;
}

}  // namespace

// ---- colours

std::string sgr_colours(int text_colour, long background) {
    // Text-mode colour numbers (0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown,
    // 7 grey, 8-15 their bright forms) in ANSI order; text colours 16-31 blink.
    static constexpr int ANSI[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    const int t = ((text_colour % 32) + 32) % 32;
    const int f = t & 15;
    const int b = static_cast<int>(((background % 16) + 16) % 16);
    std::string s = "0;";
    if (t >= 16) s += "5;";
    s += std::to_string(f < 8 ? 30 + ANSI[f] : 90 + ANSI[f - 8]);
    s += ';';
    s += std::to_string(b < 8 ? 40 + ANSI[b] : 100 + ANSI[b - 8]);
    return s;
}

// ---- TerminalOutput

TerminalOutput::TerminalOutput(Mode mode, Sink out, Sink err, std::chrono::milliseconds interval)
    : mode_(mode), out_(std::move(out)), err_(std::move(err)), emitted_(ROWS + 1, std::string(COLS, ' ')),
      interval_(interval) {}

void TerminalOutput::send() {
    last_sent_ = std::chrono::steady_clock::now();
    if (buffer_.empty()) return;
    out_(buffer_);
    buffer_.clear();
}

void TerminalOutput::send_if_due() {
    // Plain mode sends only the console lines here: rows of the screen go to err at the
    // next record, clear or wait, when they are complete.
    if (buffer_.size() >= (1u << 16) || std::chrono::steady_clock::now() - last_sent_ >= interval_) send();
}

void TerminalOutput::emit_position() {
    if (!position_pending_) return;
    buffer_ += cursor_to(cells_.cursor_row(), cells_.cursor_col());
    position_pending_ = false;
}

void TerminalOutput::emit_colours() {
    const std::string s = "\x1b[" + sgr_colours(text_colour_, background_) + "m";
    if (s == sent_colours_) return;
    buffer_ += s;
    sent_colours_ = s;
}

void TerminalOutput::emit_new_rows() {
    std::string lines;
    for (int r = 1; r <= ROWS; ++r) {
        std::string text = cells_.row_text(r);
        if (text == emitted_[r]) continue;
        if (!blank(text)) lines += cp437_to_utf8(right_trimmed(text)) + '\n';
        emitted_[r] = std::move(text);
    }
    if (lines.empty()) return;
    send();  // what stdout holds came first
    err_(lines);
}

void TerminalOutput::forget_rows() {
    for (auto& row : emitted_) row.assign(COLS, ' ');
}

void TerminalOutput::clear_screen() {
    if (mode_ == Mode::Ansi) {
        emit_colours();  // the screen is cleared to the current background
        buffer_ += "\x1b[2J\x1b[H";
        position_pending_ = false;
    } else {
        emit_new_rows();
        forget_rows();
    }
    cells_.clear_screen();
    send_if_due();
}

void TerminalOutput::set_background_colour(long colour) {
    background_ = colour;
    cells_.set_background_colour(colour);
}

void TerminalOutput::set_text_colour(int colour) {
    text_colour_ = colour;
    cells_.set_text_colour(colour);
}

void TerminalOutput::set_text_position(int row, int col) {
    cells_.set_text_position(row, col);
    position_pending_ = true;
}

void TerminalOutput::write_text(std::string_view cp437) {
    if (mode_ == Mode::Plain) {
        cells_.write_text(cp437);
        send_if_due();
        return;
    }
    emit_position();
    emit_colours();
    // Row by row, so that the text wraps at column 80 whatever the terminal's width.
    std::size_t i = 0;
    while (i < cp437.size()) {
        const int row = cells_.cursor_row(), col = cells_.cursor_col();
        if (i > 0) buffer_ += cursor_to(row, col);
        const std::size_t room = static_cast<std::size_t>(COLS - col + 1);
        const std::string_view chunk = cp437.substr(i, room);
        append_cp437_as_utf8(buffer_, chunk);
        cells_.write_text(chunk);
        i += chunk.size();
        if (row == ROWS && chunk.size() == room) break;  // the last cell of the screen
    }
    send_if_due();
}

void TerminalOutput::set_text_cursor(bool on) {
    if (mode_ == Mode::Ansi) buffer_ += on ? "\x1b[?25h" : "\x1b[?25l";
    cells_.set_text_cursor(on);
}

void TerminalOutput::restore_text_mode() {
    text_colour_ = 7;
    background_ = 0;
    if (mode_ == Mode::Ansi) {
        buffer_ += "\x1b[0m\x1b[2J\x1b[H";
        sent_colours_.clear();
        position_pending_ = false;
    } else {
        emit_new_rows();
        forget_rows();
    }
    cells_.restore_text_mode();
    send_if_due();
}

void TerminalOutput::write_record(std::string_view cp437) {
    if (mode_ == Mode::Plain) {
        emit_new_rows();
        buffer_.append(cp437);
        buffer_ += '\n';
        send_if_due();
        return;
    }
    emit_position();
    buffer_ += "\x1b[0m";
    sent_colours_.clear();
    for (char c : cp437) {
        const unsigned char b = static_cast<unsigned char>(c);
        if (b < 32) buffer_ += c;  // the bell and other controls act as controls
        else append_cp437_as_utf8(buffer_, std::string_view(&c, 1));
    }
    buffer_ += "\r\n";
    cells_.set_text_position(std::min(cells_.cursor_row() + 1, ROWS), 1);
    send_if_due();
}

void TerminalOutput::flush() {
    if (mode_ == Mode::Plain) emit_new_rows();
    else emit_position();
    send();
}

void TerminalOutput::write_control(std::string_view sequence) {
    if (mode_ == Mode::Ansi) buffer_.append(sequence);
}

void TerminalOutput::finish() {
    if (mode_ == Mode::Ansi) {
        buffer_ += RESET_COLOURS_SHOW_CURSOR;
        sent_colours_.clear();
    }
    flush();
}

// ---- TerminalInput

TerminalInput::TerminalInput(int fd, bool terminal, bool mouse_capable, Sink control,
                             std::function<void()> before_wait)
    : fd_(fd), terminal_(terminal), mouse_capable_(mouse_capable), control_(std::move(control)),
      before_wait_(std::move(before_wait)) {}

bool TerminalInput::fill(int timeout_ms) {
    if (eof_) return false;
    pollfd p{fd_, POLLIN, 0};
    const int r = ::poll(&p, 1, timeout_ms);
    if (r < 0) {
        if (errno != EINTR) eof_ = true;
        return false;
    }
    if (r == 0) return false;
    char buf[4096];
    const ssize_t n = ::read(fd_, buf, sizeof buf);
    if (n > 0) {
        bytes_.append(buf, static_cast<std::size_t>(n));
        return true;
    }
    if (n == 0 || (errno != EINTR && errno != EAGAIN)) eof_ = true;
    return false;
}

void TerminalInput::decode() {
    while (!bytes_.empty()) {
        Decoded d = decoder_.next(bytes_, eof_);
        if (d.kind == Decoded::Kind::Incomplete) {
            // The rest of a sequence comes at once; a lone Esc is followed by nothing.
            if (fill(25)) continue;
            d = decoder_.next(bytes_, true);
        }
        bytes_.erase(0, d.length);
        if (d.kind == Decoded::Kind::Key) keys_.push_back(d.key);
        else if (d.kind == Decoded::Kind::Mouse) apply(d.mouse);
        else if (d.kind == Decoded::Kind::Status && status_pending_ > 0) --status_pending_;
    }
}

void TerminalInput::apply(const MouseReport& report) {
    col_ = report.col;
    row_ = report.row;
    if (report.code & 64) return;  // the wheel moves nothing here
    const int base = report.code & 3;
    const int bit = base == 0 ? 1 : base == 1 ? 4 : base == 2 ? 2 : 0;
    if (report.release) {
        held_ &= ~bit;
    } else if (base == 3) {
        held_ = 0;  // a release (X10) or a motion with no button down
    } else if (report.code & 32) {
        held_ |= bit;  // a motion with the button down
    } else {
        held_ |= bit;
        pressed_ |= bit;
    }
}

int TerminalInput::take_key() {
    const int k = keys_.front();
    keys_.pop_front();
    just_returned_ = !terminal_;
    return k;
}

int TerminalInput::poll() {
    fill(0);
    decode();
    if (!terminal_ && just_returned_) {
        // A piped key arrives after one empty poll, as a person's next key does.
        just_returned_ = false;
        return 0;
    }
    if (keys_.empty()) return 0;
    return take_key();
}

int TerminalInput::poll_to_drop() {
    if (terminal_) return poll();
    just_returned_ = false;
    return 0;
}

int TerminalInput::get() {
    if (before_wait_) before_wait_();
    for (;;) {
        fill(0);
        decode();
        if (!keys_.empty()) return take_key();
        if (eof_ && bytes_.empty()) return 0;
        fill(1000);  // sleeps until input arrives
    }
}

bool TerminalInput::at_end() {
    fill(0);
    decode();
    return keys_.empty() && bytes_.empty() && eof_;
}

bool TerminalInput::read_line(std::string& line) {
    // No mouse report may reach the line or its echo: reporting is off while the line is
    // read. What the terminal sent before it took that in comes before its answer to the
    // status request sent with it, and is read (reports dropped) before line mode begins.
    const bool mouse = mouse_on_;
    if (mouse) {
        control_(std::string(MOUSE_OFF) + STATUS_REQUEST);
        ++status_pending_;
        mouse_on_ = false;
        held_ = pressed_ = 0;  // a release during the read would go unseen
    }
    if (before_wait_) before_wait_();
    if (mouse) await_status();
    const bool got = read_typed_line(line);
    if (mouse) {
        drop_terminal_reports(line);
        control_(MOUSE_ON);
        mouse_on_ = true;
    }
    return got;
}

bool TerminalInput::read_typed_line(std::string& line) {
    line.clear();
    just_returned_ = false;
    bool any = false;
    // Keys already decoded were typed before: they begin the line.
    while (!keys_.empty()) {
        const int k = keys_.front();
        keys_.pop_front();
        any = true;
        if (k == 13) return true;
        if (k > 0 && k < 128) line += static_cast<char>(k);
    }
    struct LineMode {
        TerminalInput& in;
        bool on;
        ~LineMode() { if (on && in.line_mode) in.line_mode(false); }
    } mode{*this, terminal_ && static_cast<bool>(line_mode)};
    if (mode.on) line_mode(true);
    for (;;) {
        const std::size_t end = bytes_.find_first_of("\r\n");
        if (end != std::string::npos) {
            line += bytes_.substr(0, end);
            std::size_t used = end + 1;
            if (bytes_[end] == '\r' && used < bytes_.size() && bytes_[used] == '\n') ++used;
            bytes_.erase(0, used);
            decoder_ = KeyDecoder{};
            return true;
        }
        any = any || !bytes_.empty();
        line += bytes_;
        bytes_.clear();
        if (eof_) return any;
        fill(1000);
    }
}

// Reads and decodes the input until every status request has its answer, for at most half a
// second (a terminal that does not answer delays the line by that much).
void TerminalInput::await_status() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    for (;;) {
        decode();
        if (status_pending_ == 0 || eof_) return;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) return;
        fill(static_cast<int>(left));
    }
}

// Takes out of a line read in line mode the mouse reports and status answers that came too
// late for await_status.
void TerminalInput::drop_terminal_reports(std::string& line) {
    std::string kept;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == '\x1b') {
            KeyDecoder probe;
            const Decoded d = probe.next(std::string_view(line).substr(i), true);
            if (d.kind == Decoded::Kind::Mouse || d.kind == Decoded::Kind::Status) {
                if (d.kind == Decoded::Kind::Status && status_pending_ > 0) --status_pending_;
                i += d.length;
                continue;
            }
        }
        kept += line[i++];
    }
    line = std::move(kept);
}

int TerminalInput::reset(int& buttons) {
    if (!mouse_capable_) {
        buttons = 0;
        return 0;
    }
    if (!mouse_on_ && control_) control_(MOUSE_ON);
    mouse_on_ = true;
    buttons = 3;
    return -1;
}

void TerminalInput::set_xrange(int min, int max) {
    xmin_ = min;
    xmax_ = max;
}

void TerminalInput::set_yrange(int min, int max) {
    ymin_ = min;
    ymax_ = max;
}

int TerminalInput::state(int& x, int& y) {
    fill(0);
    decode();
    // The cell on a 80x25 screen, spread over the ranges.
    const int col = std::clamp(col_, 1, COLS), row = std::clamp(row_, 1, ROWS);
    x = xmin_ + (col - 1) * (xmax_ - xmin_) / (COLS - 1);
    y = ymin_ + (row - 1) * (ymax_ - ymin_) / (ROWS - 1);
    // A click that came and went since the last reading still shows once.
    const int buttons = held_ | pressed_;
    pressed_ = 0;
    return buttons;
}

// ---- SystemClock

long SystemClock::time_of_day() {
    timespec ts{};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    tm local{};
    const time_t secs = ts.tv_sec;
    ::localtime_r(&secs, &local);
    const long seconds = local.tm_hour * 3600L + local.tm_min * 60L + std::min(local.tm_sec, 59);
    return seconds * 100 + ts.tv_nsec / 10000000L;
}

long long SystemClock::monotonic_hundredths() {
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 100 + ts.tv_nsec / 10000000L;
}

void SystemClock::sleep_poll() {
    timespec ts{0, 10000000L};  // one hundredth
    ::nanosleep(&ts, nullptr);
}

// ---- RealMachine

namespace {

// What a signal handler needs to leave the terminal usable; set while a machine runs.
termios saved_mode{};
termios raw_mode{};
volatile std::sig_atomic_t raw_active = 0;
volatile std::sig_atomic_t ansi_active = 0;
volatile std::sig_atomic_t line_mode_active = 0;  // read_line has the terminal in line mode
// What the terminal was last sent: the cursor hidden, mouse reporting on.
volatile std::sig_atomic_t cursor_hidden = 0;
volatile std::sig_atomic_t mouse_reporting = 0;
RealMachine* running_machine = nullptr;

void write_all(int fd, std::string_view s) {
    while (!s.empty()) {
        const ssize_t n = ::write(fd, s.data(), s.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return;
        }
        s.remove_prefix(static_cast<std::size_t>(n));
    }
}

// Sets `flag` as the last of the sequences `set` and `reset` in `sent` says, if either is there.
void note_mode(std::string_view sent, std::string_view set, std::string_view reset,
               volatile std::sig_atomic_t& flag) {
    const std::size_t s = sent.rfind(set), r = sent.rfind(reset);
    if (s == std::string_view::npos && r == std::string_view::npos) return;
    flag = r == std::string_view::npos || (s != std::string_view::npos && s > r) ? 1 : 0;
}

// Holds off SIGTSTP while the terminal's state changes, so that a stop never falls inside an
// escape sequence or between a mode and its note.
class StopHeldOff {
public:
    StopHeldOff() {
        sigset_t tstp;
        sigemptyset(&tstp);
        sigaddset(&tstp, SIGTSTP);
        ::sigprocmask(SIG_BLOCK, &tstp, &old_);
    }
    ~StopHeldOff() { ::sigprocmask(SIG_SETMASK, &old_, nullptr); }
    StopHeldOff(const StopHeldOff&) = delete;
    StopHeldOff& operator=(const StopHeldOff&) = delete;
private:
    sigset_t old_{};
};

void write_signal_safe(const char* s) {
    ssize_t ignored = ::write(STDOUT_FILENO, s, std::strlen(s));
    (void)ignored;
}

extern "C" void restore_on_signal(int sig) {
    // Only async-signal-safe calls here.
    if (ansi_active) write_signal_safe("\x1b[0m\x1b[?25h\x1b[?1006l\x1b[?1003l\x1b[?1000l\r\n");
    if (raw_active) ::tcsetattr(STDIN_FILENO, TCSANOW, &saved_mode);
    // The scratch files of the run go with it; the files it published stay complete.
    remove_temporaries_on_signal();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

extern "C" void stop_on_signal(int);

void catch_stop() {
    struct sigaction sa{};
    sa.sa_handler = stop_on_signal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGTSTP, &sa, nullptr);
}

extern "C" void stop_on_signal(int) {
    // Only async-signal-safe calls here.
    const int saved_errno = errno;
    // As at exit; the terminal keeps the cursor's position and colours (DECSC) meanwhile.
    if (ansi_active) write_signal_safe("\x1b" "7" "\x1b[0m\x1b[?25h\x1b[?1006l\x1b[?1003l\x1b[?1000l");
    if (raw_active) ::tcsetattr(STDIN_FILENO, TCSANOW, &saved_mode);

    struct sigaction stop{};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    ::sigaction(SIGTSTP, &stop, nullptr);
    sigset_t tstp;
    sigemptyset(&tstp);
    sigaddset(&tstp, SIGTSTP);
    ::sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
    ::raise(SIGTSTP);  // stopped here until SIGCONT
    ::sigprocmask(SIG_BLOCK, &tstp, nullptr);
    catch_stop();

    // Continued (in the background, setting the mode waits for the foreground). The modes
    // come back; the screen is not redrawn.
    if (raw_active) ::tcsetattr(STDIN_FILENO, TCSANOW, line_mode_active ? &saved_mode : &raw_mode);
    if (ansi_active) {
        write_signal_safe("\x1b" "8");
        if (cursor_hidden) write_signal_safe("\x1b[?25l");
        if (mouse_reporting) write_signal_safe(MOUSE_ON);
    }
    errno = saved_errno;
}

extern "C" void restore_at_exit() {
    if (running_machine != nullptr) running_machine->restore();
}

}  // namespace

bool terminal_reports_mouse(const char* term) {
    if (term == nullptr) return false;
    const std::string_view t(term);
    for (std::string_view kin : {"xterm", "screen", "tmux", "rxvt", "alacritty", "foot", "kitty",
                                 "wezterm", "vte", "gnome", "konsole", "putty", "st-", "contour"}) {
        if (t.substr(0, kin.size()) == kin) return true;
    }
    return t == "st";
}

RealMachine::RealMachine() {
    // A standard stream closed at the start would be taken by the next file opened, and the
    // key reader would read that file: each closed one is opened on /dev/null first.
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        const int opened = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (opened >= 0 && opened != fd) {
            ::dup2(opened, fd);
            ::close(opened);
        }
    }
    const bool out_terminal = ::isatty(STDOUT_FILENO) == 1;
    const bool in_terminal = ::isatty(STDIN_FILENO) == 1;
    cursor_hidden = 0;
    mouse_reporting = 0;
    line_mode_active = 0;
    output_ = std::make_unique<TerminalOutput>(
        out_terminal ? TerminalOutput::Mode::Ansi : TerminalOutput::Mode::Plain,
        [](std::string_view s) {
            const StopHeldOff held;
            write_all(STDOUT_FILENO, s);
            note_mode(s, "\x1b[?25l", "\x1b[?25h", cursor_hidden);
            note_mode(s, "\x1b[?1000h", "\x1b[?1000l", mouse_reporting);
        },
        [](std::string_view s) { write_all(STDERR_FILENO, s); });
    ansi_active = out_terminal ? 1 : 0;

    bool raw = false;
    if (in_terminal && ::tcgetattr(STDIN_FILENO, &saved_mode) == 0) {
        raw_mode = saved_mode;
        // Keys one at a time without echo; Ctrl-C and Ctrl-Z still act, output keeps its newlines.
        raw_mode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
        raw_mode.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON);
        raw_mode.c_cc[VMIN] = 1;
        raw_mode.c_cc[VTIME] = 0;
        raw = ::tcsetattr(STDIN_FILENO, TCSANOW, &raw_mode) == 0;
        raw_active = raw ? 1 : 0;
    }
    const char* term = std::getenv("TERM");
    const bool mouse = in_terminal && out_terminal && terminal_reports_mouse(term);
    input_ = std::make_unique<TerminalInput>(
        STDIN_FILENO, in_terminal, mouse,
        [this](std::string_view s) { output_->write_control(s); },
        [this] { output_->flush(); });
    if (raw) {
        input_->line_mode = [](bool on) {
            const StopHeldOff held;
            ::tcsetattr(STDIN_FILENO, TCSANOW, on ? &saved_mode : &raw_mode);
            line_mode_active = on ? 1 : 0;
        };
    }

    running_machine = this;
    static bool at_exit_registered = false;
    if (!at_exit_registered) {
        std::atexit(restore_at_exit);
        at_exit_registered = true;
    }
    // A write beyond the file-size limit fails with an error the run reports, instead of the
    // signal that would end it without a word and leave its scratch files.
    ::signal(SIGXFSZ, SIG_IGN);
    // A signal ignored when the run starts (nohup, a background job) stays ignored.
    const auto ignored = [](int sig) {
        struct sigaction old{};
        return ::sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN;
    };
    struct sigaction sa{};
    sa.sa_handler = restore_on_signal;
    sigemptyset(&sa.sa_mask);
    // Ctrl-C and Ctrl-\ stay live in raw mode; SIGPIPE ends a run whose output was closed.
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE}) {
        if (!ignored(sig)) ::sigaction(sig, &sa, nullptr);
    }
    if ((raw || out_terminal) && !ignored(SIGTSTP)) catch_stop();
}

RealMachine::~RealMachine() { restore(); }

void RealMachine::restore() {
    if (restored_) return;
    restored_ = true;
    if (input_->mouse_on()) output_->write_control(MOUSE_OFF);
    output_->finish();
    const StopHeldOff held;
    if (raw_active) {
        ::tcsetattr(STDIN_FILENO, TCSANOW, &saved_mode);
        raw_active = 0;
    }
    ansi_active = 0;
    if (running_machine == this) running_machine = nullptr;
}

}  // namespace platform

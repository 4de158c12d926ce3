// Records, in one sequence, the messages the system sends to a window and
// the handlers of its form, the way Wine's conformance tests do, and prints
// the whole sequence when it differs from the one expected.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

namespace recorder_test {

class MessageRecorder {
 public:
  // Messages sent to windows of this thread are seen through a
  // WH_CALLWNDPROC hook, before the window procedure runs.
  MessageRecorder() {
    current_ = this;
    hook_ = SetWindowsHookExW(WH_CALLWNDPROC, &MessageRecorder::Hook, nullptr, GetCurrentThreadId());
  }
  ~MessageRecorder() {
    if (hook_) UnhookWindowsHookEx(hook_);
    current_ = nullptr;
  }
  MessageRecorder(const MessageRecorder&) = delete;
  MessageRecorder& operator=(const MessageRecorder&) = delete;

  bool Hooked() const { return hook_ != nullptr; }
  // Only messages to this window (0: the first form window created) and
  // only these messages are recorded.
  void Watch(std::vector<UINT> messages) { watched_ = std::move(messages); }
  // The same messages to one more window, recorded as "NAME MESSAGE".
  void AlsoWatch(HWND window, std::string name) {
    other_ = window;
    otherName_ = std::move(name);
  }
  void Add(const std::string& entry) { entries_.push_back(entry); }
  const std::vector<std::string>& Entries() const { return entries_; }
  HWND Window() const { return window_; }

  // One entry of an expected sequence; an optional one may be missing
  // (a message one system sends and another does not), as in the tables of
  // Wine's message tests.
  struct Expected {
    Expected(const char* entry, bool optional = false) : entry(entry), optional(optional) {}  // NOLINT: a table
    std::string entry;
    bool optional;
  };

  // The entries recorded are exactly `expected`: each
  // entry in its order, nothing else, nothing twice; optional entries may
  // be missing.
  ::testing::AssertionResult Matches(const std::vector<Expected>& expected) const {
    std::size_t at = 0;
    for (const Expected& next : expected) {
      if (at < entries_.size() && entries_[at] == next.entry) {
        ++at;
      } else if (!next.optional) {
        return Mismatch(expected, at, "expected \"" + next.entry + "\"");
      }
    }
    if (at < entries_.size()) return Mismatch(expected, at, "not expected");
    return ::testing::AssertionSuccess();
  }
  // Forgets what was recorded so far (Wine's flush_sequence).
  void Clear() { entries_.clear(); }
  std::string Dump() const {
    std::string text;
    for (const std::string& entry : entries_) text += "  " + entry + "\n";
    return text;
  }

  static std::string Name(UINT message) {
    switch (message) {
      case WM_NCCREATE: return "WM_NCCREATE";
      case WM_CREATE: return "WM_CREATE";
      case WM_SIZE: return "WM_SIZE";
      case WM_GETMINMAXINFO: return "WM_GETMINMAXINFO";
      case WM_SHOWWINDOW: return "WM_SHOWWINDOW";
      case WM_WINDOWPOSCHANGING: return "WM_WINDOWPOSCHANGING";
      case WM_CLOSE: return "WM_CLOSE";
      case WM_DESTROY: return "WM_DESTROY";
      case WM_PAINT: return "WM_PAINT";
      case WM_SETFOCUS: return "WM_SETFOCUS";
      case WM_NCDESTROY: return "WM_NCDESTROY";
      default: return "message " + std::to_string(message);
    }
  }

 private:
  static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
    // A system callback: nothing may be thrown through it.
    try {
      const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
      if (code == HC_ACTION && current_) current_->Seen(*sent);
    } catch (...) {
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }
  void Seen(const CWPSTRUCT& sent) {
    if (sent.message == WM_NCCREATE && !window_) {
      wchar_t className[32] = {};
      GetClassNameW(sent.hwnd, className, static_cast<int>(std::size(className)));
      if (std::wstring(className) == L"MiharukaForm") window_ = sent.hwnd;
    }
    const bool other = other_ && sent.hwnd == other_;
    if (!other && (sent.hwnd != window_ || !window_)) return;
    for (UINT message : watched_) {
      if (message == sent.message) entries_.push_back(other ? otherName_ + " " + Name(sent.message) : Name(sent.message));
    }
  }

  ::testing::AssertionResult Mismatch(const std::vector<Expected>& expected, std::size_t at,
                                      const std::string& what) const {
    auto failure = ::testing::AssertionFailure();
    failure << "at entry " << at << ": " << (at < entries_.size() ? "\"" + entries_[at] + "\"" : "the end") << ", "
            << what << "\nexpected:\n";
    for (const Expected& entry : expected) failure << "  " << entry.entry << (entry.optional ? " (optional)" : "") << "\n";
    failure << "recorded:\n";
    for (std::size_t i = 0; i < entries_.size(); ++i) failure << (i == at ? "> " : "  ") << entries_[i] << "\n";
    return failure;
  }

  static inline MessageRecorder* current_ = nullptr;
  HHOOK hook_ = nullptr;
  HWND window_ = nullptr;
  HWND other_ = nullptr;
  std::string otherName_;
  std::vector<UINT> watched_;
  std::vector<std::string> entries_;
};

}  // namespace recorder_test

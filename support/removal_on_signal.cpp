#include "support/removal_on_signal.hpp"

#include <limits.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cassert>
#include <cstring>

namespace quarnelle {
namespace {

// The handler may run at any moment, on any thread of the program, so what
// it reads is a fixed table: a slot's path is written before the slot is
// marked as used, and the handler reads only slots marked so.
constexpr int kSlots = 8;
struct Slot {
  std::atomic<int> state{0};  // 0 free, 1 a file, 2 a folder
  char path[PATH_MAX + 1];
};
Slot slots[kSlots];
std::atomic<pid_t> child{0};

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

void RemoveAndEnd(int signal) {
  // Only calls that a signal handler may make.
  const pid_t running = child.load();
  if (running > 0) {
    ::kill(running, SIGKILL);
    ::waitpid(running, nullptr, 0);
  }
  for (const int kind : {1, 2}) {
    for (Slot& slot : slots) {
      if (slot.state.load(std::memory_order_acquire) != kind) continue;
      if (kind == 1) {
        ::unlink(slot.path);
      } else {
        ::rmdir(slot.path);
      }
    }
  }
  // The handler was reset to the default on entry, and the signal is
  // blocked until it returns: then it ends the program.
  ::raise(signal);
}

}  // namespace

void InstallRemovalOnSignals() {
  struct sigaction action {};
  action.sa_handler = RemoveAndEnd;
  action.sa_flags = static_cast<int>(SA_RESETHAND);
  sigemptyset(&action.sa_mask);
  for (const int signal : kSignals) sigaddset(&action.sa_mask, signal);
  for (const int signal : kSignals) {
    struct sigaction previous {};
    if (::sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
    ::sigaction(signal, &action, nullptr);
  }
}

RemovedOnSignal::RemovedOnSignal(const std::string& path, Kind kind) : slot_(-1) {
  assert(path.size() <= PATH_MAX);
  if (path.size() > PATH_MAX) return;
  for (int i = 0; i < kSlots; ++i) {
    if (slots[i].state.load(std::memory_order_relaxed) == 0) {
      slot_ = i;
      break;
    }
  }
  assert(slot_ >= 0 && "more paths registered than the table holds");
  if (slot_ < 0) return;
  Slot& slot = slots[slot_];
  std::memcpy(slot.path, path.c_str(), path.size() + 1);
  slot.state.store(kind == Kind::File ? 1 : 2, std::memory_order_release);
}

RemovedOnSignal::~RemovedOnSignal() {
  if (slot_ >= 0) slots[slot_].state.store(0, std::memory_order_release);
}

SignalsHeld::SignalsHeld() {
  sigset_t held;
  sigemptyset(&held);
  for (const int signal : kSignals) sigaddset(&held, signal);
  ::pthread_sigmask(SIG_BLOCK, &held, &previous_);
}

SignalsHeld::~SignalsHeld() {
  ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

KilledOnSignal::KilledOnSignal(pid_t process) {
  child.store(process);
}

KilledOnSignal::~KilledOnSignal() {
  child.store(0);
}

}  // namespace quarnelle

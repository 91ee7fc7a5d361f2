// What a signal that ends a program must not leave behind: the temporary
// file of a report being written, the private folder that a report is
// typeset in, and the pdflatex that writes there. The program installs the
// handlers once, at its start (InstallRemovalOnSignals); the code that
// makes such a file or folder, or starts such a process, registers it for
// as long as it stands (RemovedOnSignal, KilledOnSignal). A handler kills
// the registered processes, removes the registered files and then the
// registered folders, and ends the program by the same signal, as if it had
// none. SIGKILL cannot be handled: what it leaves is a temporary file of a
// report, never a report cut short.
#pragma once

#include <signal.h>
#include <sys/types.h>

#include <string>

namespace quarnelle {

// Handles SIGINT, SIGTERM and SIGHUP, each unless it is ignored (as nohup
// ignores SIGHUP).
void InstallRemovalOnSignals();

// A path removed by a handled signal while the object lives: a file, or a
// folder, which is removed once the files are (it must be empty by then).
// At most a few can be registered at once, and a path at most PATH_MAX
// bytes long.
class RemovedOnSignal {
 public:
  enum class Kind { File, Folder };
  explicit RemovedOnSignal(const std::string& path, Kind kind = Kind::File);
  ~RemovedOnSignal();
  RemovedOnSignal(const RemovedOnSignal&) = delete;
  RemovedOnSignal& operator=(const RemovedOnSignal&) = delete;

 private:
  int slot_;
};

// Holds off the handled signals on this thread while it lives, for the
// moment in which a file is made and registered: a signal that comes in
// between waits until both are done.
class SignalsHeld {
 public:
  SignalsHeld();
  ~SignalsHeld();
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t previous_;
};

// A child process killed, and waited for, by a handled signal while the
// object lives, before anything is removed.
class KilledOnSignal {
 public:
  explicit KilledOnSignal(pid_t child);
  ~KilledOnSignal();
  KilledOnSignal(const KilledOnSignal&) = delete;
  KilledOnSignal& operator=(const KilledOnSignal&) = delete;
};

}  // namespace quarnelle

#include "support/mapped_file.hpp"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <utility>

namespace quarnelle {
namespace {

// The mapped files, for the handler of SIGBUS. Few are mapped at a time
// (the batch command maps one); a slot is free while its size is 0.
constexpr size_t kMostMapped = 8;
struct Range {
  std::atomic<uintptr_t> begin{0};
  std::atomic<size_t> size{0};
};
Range mapped[kMostMapped];
std::mutex slots;  // taking and freeing slots, not read by the handler
struct sigaction before {};
bool installed = false;

long PageSize() {
  static const long page = ::sysconf(_SC_PAGESIZE);
  return page;
}

// A read of a mapped file past its end as it now stands: a page of zero
// bytes goes where the lost one was, and the read is made again (mmap is a
// plain system call on Linux, safe in a handler). A fault anywhere else is
// handled as before this handler was installed.
void OnBusError(int signal, siginfo_t* info, void* context) {
  const auto at = reinterpret_cast<uintptr_t>(info->si_addr);
  for (const Range& range : mapped) {
    const uintptr_t begin = range.begin.load(std::memory_order_acquire);
    const size_t size = range.size.load(std::memory_order_acquire);
    if (size == 0 || at < begin || at - begin >= size) continue;
    const auto page = static_cast<uintptr_t>(PageSize());
    void* const lost = reinterpret_cast<void*>(at & ~(page - 1));
    if (::mmap(lost, page, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) !=
        MAP_FAILED) {
      return;
    }
    break;
  }
  if (before.sa_flags & SA_SIGINFO) {
    before.sa_sigaction(signal, info, context);
    return;
  }
  if (before.sa_handler != SIG_IGN && before.sa_handler != SIG_DFL) {
    before.sa_handler(signal);
    return;
  }
  // A fault comes again once the handler returns; a signal sent is raised.
  ::sigaction(SIGBUS, &before, nullptr);
  ::raise(signal);
}

// A slot for the mapping at data, with the handler in place; false when
// every slot is taken.
bool Register(const char* data, size_t size) {
  const std::lock_guard<std::mutex> lock(slots);
  for (Range& range : mapped) {
    if (range.size.load(std::memory_order_relaxed) != 0) continue;
    if (!installed) {
      struct sigaction action {};
      action.sa_sigaction = OnBusError;
      action.sa_flags = SA_SIGINFO | SA_NODEFER;
      sigemptyset(&action.sa_mask);
      if (::sigaction(SIGBUS, &action, &before) != 0) return false;
      installed = true;
    }
    range.begin.store(reinterpret_cast<uintptr_t>(data), std::memory_order_release);
    range.size.store(size, std::memory_order_release);
    return true;
  }
  return false;
}

void Unregister(const char* data) {
  const std::lock_guard<std::mutex> lock(slots);
  for (Range& range : mapped) {
    if (range.begin.load(std::memory_order_relaxed) != reinterpret_cast<uintptr_t>(data)) continue;
    range.size.store(0, std::memory_order_release);
    range.begin.store(0, std::memory_order_release);
    return;
  }
}

}  // namespace

std::optional<MappedFile> MappedFile::Map(int descriptor, size_t size) {
  if (size == 0) return std::nullopt;
  void* const data = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor, 0);
  if (data == MAP_FAILED) return std::nullopt;
  const auto* const text = static_cast<const char*>(data);
  if (!Register(text, size)) {
    ::munmap(data, size);
    return std::nullopt;
  }
  return MappedFile(text, size);
}

MappedFile::MappedFile(MappedFile&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
  if (this != &other) {
    Release();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

MappedFile::~MappedFile() {
  Release();
}

void MappedFile::Release() noexcept {
  if (data_ == nullptr) return;
  Unregister(data_);
  ::munmap(const_cast<char*>(data_), size_);
  data_ = nullptr;
  size_ = 0;
}

}  // namespace quarnelle

// A fault injected into a run that writes a real report file: a sink that
// hands its bytes on to another, the file's own, and after limit of them
// calls fail, which throws (a FileError as a full disk gives, or
// std::bad_alloc). The file's sink goes with it, uncommitted. Free of the
// test framework, so that the fuzzer uses it too.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "support/report_file.hpp"

namespace quarnelle::test {

class FaultAfter : public ByteSink {
 public:
  FaultAfter(std::unique_ptr<ByteSink> sink, size_t limit, std::function<void()> fail)
      : sink_(std::move(sink)), limit_(limit), fail_(std::move(fail)) {}
  void Write(std::string_view data) override {
    const size_t room = limit_ - std::min(limit_, written_);
    if (data.size() > room) {
      sink_->Write(data.substr(0, room));
      written_ += room;
      fail_();
    }
    sink_->Write(data);
    written_ += data.size();
  }
  void Commit() override { sink_->Commit(); }
  std::string Name() const override { return sink_->Name(); }

 private:
  std::unique_ptr<ByteSink> sink_;
  size_t limit_;
  std::function<void()> fail_;
  size_t written_ = 0;
};

}  // namespace quarnelle::test

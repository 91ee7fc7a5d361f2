// The window of the batch command, without a display: captions and texts
// are plain state, and what a run would show in a message is kept, for the
// program to print. No event ever comes to it, so processing them does
// nothing; it has no start-up box to ask, and ending the program is the
// exception ProgramEnded, which leaves the handler that ends it.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "window/window_ops.hpp"

namespace quarnelle {

// Thrown by HeadlessWindow::EndProgram.
struct ProgramEnded {};

class HeadlessWindow : public WindowOps {
 public:
  HeadlessWindow();

  const std::string& Caption() const override { return caption_; }
  void SetCaption(std::string_view caption) override { caption_ = caption; }
  const std::string& Command1Caption() const override { return command1_; }
  void SetCommand1Caption(std::string_view caption) override { command1_ = caption; }
  std::string_view Text1() const override { return text1_; }
  void SetText1(std::string text) override { text1_ = std::move(text); }
  bool ShowsFormulaBox() const override { return showsFormulaBox; }
  bool showsFormulaBox = true;  // the batch command's window shows nothing
  Algorithm ChosenAlgorithm() const override { return algorithm; }
  Algorithm algorithm = Algorithm::Deletion;  // the batch command's --marking
  std::string Text2() const override { return text2_; }
  void SetText2(std::string_view text) override { text2_ = text; }
  void ProcessEvents() override {}
  void Show() override {}
  // The default button.
  int AskAbortRetryIgnore(std::string_view text, int defaultButton) override;
  void ShowFileError(const FileError& error) override;
  void ShowOutOfMemory() override;
  void ShowRefusal(const Refusal& refusal) override;
  void ShowResult(const RunResult&) override {}
  [[noreturn]] void EndProgram() override;
  // The time of day.
  double Clock() override;

  // The messages a run showed, in order, and of them those that refused it
  // and those of a file that failed.
  std::vector<std::string> messages;
  std::vector<Refusal> refusals;
  std::vector<FileError> fileErrors;

 private:
  std::string caption_;
  std::string command1_;
  std::string text1_;
  std::string text2_;
};

}  // namespace quarnelle

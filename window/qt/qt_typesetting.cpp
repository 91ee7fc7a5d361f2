#include "window/qt/qt_typesetting.hpp"

#include <QStandardPaths>
#include <QStringList>
#include <QTimer>
#include <cerrno>

namespace quarnelle {

QtTypesetting::QtTypesetting(std::string report, QObject* parent)
    : QObject(parent), typesetting_(std::move(report)) {
  connect(&process_, &QProcess::finished, this, &QtTypesetting::Finished);
}

QtTypesetting::~QtTypesetting() {
  // A pdflatex ended here made no PDF for anyone: its end is not finished,
  // and its log is not kept beside the report.
  disconnect(&process_, nullptr, this, nullptr);
  if (process_.state() != QProcess::NotRunning) {
    process_.kill();
    process_.waitForFinished(-1);
  }
}

std::optional<std::string> QtTypesetting::Start() {
  if (auto failed = typesetting_.Prepare()) return failed;
  const std::vector<std::string> arguments = Typesetting::Arguments();
  // Found here rather than by QProcess, so that a missing pdflatex is told
  // apart from one that fails to start.
  const QString program = QStandardPaths::findExecutable(QString::fromStdString(arguments[0]));
  if (program.isEmpty()) return Typesetting::NotStarted(ENOENT);
  QStringList rest;
  for (size_t i = 1; i < arguments.size(); ++i) rest << QString::fromStdString(arguments[i]);
  process_.setWorkingDirectory(QString::fromStdString(typesetting_.Folder()));
  process_.setStandardInputFile(QProcess::nullDevice());
  process_.setProcessChannelMode(QProcess::MergedChannels);
  process_.setStandardOutputFile(QString::fromStdString(typesetting_.TerminalName()));
  process_.start(program, rest);
  if (!process_.waitForStarted(-1)) {
    return Typesetting::NotStarted(process_.errorString().toStdString());
  }
  killed_ = std::make_unique<KilledOnSignal>(static_cast<pid_t>(process_.processId()));
  return std::nullopt;
}

void QtTypesetting::Finished(int exitCode, QProcess::ExitStatus status) {
  killed_.reset();
  const std::optional<std::string> failed = typesetting_.Finish(
      status == QProcess::NormalExit ? std::optional<int>(exitCode) : std::nullopt);
  // From the event loop, not from inside QProcess's own signal: the window
  // ends this object when it is done, and the call goes with the object
  // when the window ends it first.
  const QString failure = failed ? QString::fromStdString(*failed) : QString();
  QTimer::singleShot(0, this, [this, failure] { emit Done(failure); });
}

}  // namespace quarnelle

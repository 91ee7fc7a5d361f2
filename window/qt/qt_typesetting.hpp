// pdflatex on a report as a process of the window's event loop, so that the
// window answers while LaTeX works: the private folder, the arguments and
// the finish are the batch command's (report/typeset.hpp), the start is
// Qt's.
#pragma once

#include <QObject>
#include <QProcess>
#include <QString>
#include <memory>
#include <optional>
#include <string>

#include "report/typeset.hpp"
#include "support/removal_on_signal.hpp"

namespace quarnelle {

class QtTypesetting : public QObject {
  Q_OBJECT

 public:
  // For the report file report, a name that ends in ".TEX".
  explicit QtTypesetting(std::string report, QObject* parent = nullptr);
  // Ends pdflatex when it still runs, waits for it, and removes the private
  // folder: the window ends it so when the program ends or a new run
  // replaces the report.
  ~QtTypesetting() override;

  // Prepares the folder and starts pdflatex from the PATH; Done follows
  // when it ends. A German message, and no Done, when it cannot start.
  std::optional<std::string> Start();

  // The PDF's name beside the report.
  std::string PdfName() const { return typesetting_.PdfName(); }

 signals:
  // pdflatex ended: failure is empty when the PDF stands beside the
  // report, and says what went wrong otherwise.
  void Done(const QString& failure);

 private:
  void Finished(int exitCode, QProcess::ExitStatus status);

  Typesetting typesetting_;
  QProcess process_;
  std::unique_ptr<KilledOnSignal> killed_;
};

}  // namespace quarnelle

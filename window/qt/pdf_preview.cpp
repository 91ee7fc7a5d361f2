#include "window/qt/pdf_preview.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLibrary>

#include "window/qt/qt_text.hpp"
#include "window/window_texts.hpp"

namespace quarnelle {
namespace {

// In place of the preview when its module cannot be loaded: the reason,
// and where the PDF is all the same.
class PreviewMissing : public QLabel, public PdfPreview {
 public:
  PreviewMissing(QWidget* parent, const QString& reason)
      : QLabel(FromUtf8(kPreviewMissing).arg(reason), parent) {
    setWordWrap(true);
    setAlignment(Qt::AlignCenter);
    setTextFormat(Qt::PlainText);
  }
  QWidget* Widget() override { return this; }
  void ShowPdf(const QByteArray&) override {}
  void ShowText(const QString&) override {}
  void ShowNote(const QString&) override {}
  int Page() const override { return 0; }
  int PageCount() const override { return 0; }
  double Zoom() const override { return 1; }
  QString Line() const override { return text(); }
  QWidget* View() override { return this; }
};

}  // namespace

PdfPreview* MakePdfPreview(QWidget* parent) {
  // Beside the program, as the build and the install put it.
  static QLibrary module(QDir(QCoreApplication::applicationDirPath())
                             .filePath(QStringLiteral(QUARNELLE_PREVIEW_MODULE)));
  const auto make = reinterpret_cast<MakePdfPreviewFunction>(module.resolve(kMakePdfPreview));
  if (make == nullptr) return new PreviewMissing(parent, module.errorString());
  return make(parent, {FromUtf8(kPageOf), FromUtf8(kPdfUnreadable), FromUtf8(kPreviewWaiting)});
}

}  // namespace quarnelle

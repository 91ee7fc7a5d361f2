// The preview with Qt's PDF widget, built as a module of its own that the
// window loads when it first shows the preview (window/qt/pdf_preview.hpp).
// Qt 6.4's QPdfView scrolls with the wheel and Page Up/Down; the page
// label, Home and End and the zoom keys are the pane's.

#include <QBuffer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "window/qt/pdf_preview.hpp"

namespace quarnelle {
namespace {

// Each zoom key enlarges or shrinks by this factor, within these bounds.
constexpr double kZoomStep = 1.25;
constexpr double kLeastZoom = 0.25;
constexpr double kMostZoom = 8;

// The PDF's view, which takes the keys the pane adds while it has the
// focus: Ctrl+Plus and Ctrl+Minus zoom, Ctrl+0 fits the width again, Home
// and End go to the first page and the end of the last.
class PdfView : public QPdfView {
 public:
  explicit PdfView(QWidget* parent) : QPdfView(parent) {
    setPageMode(PageMode::MultiPage);
    setZoomMode(ZoomMode::FitToWidth);
    setFocusPolicy(Qt::StrongFocus);
  }

  // The zoom shown: the one set, or the one that fits the page's width.
  double Zoom() const {
    if (zoomMode() == ZoomMode::Custom || document() == nullptr || document()->pageCount() == 0) {
      return zoomFactor();
    }
    // As QPdfView draws a page: its points at the screen's logical dots.
    const QSizeF points = document()->pagePointSize(pageNavigator()->currentPage());
    const double dots = QGuiApplication::primaryScreen()->logicalDotsPerInch() / 72.0;
    const QMargins margins = documentMargins();
    return (viewport()->width() - margins.left() - margins.right()) / (points.width() * dots);
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const bool control = event->modifiers() & Qt::ControlModifier;
    const int key = event->key();
    if (control && (key == Qt::Key_Plus || key == Qt::Key_Equal)) {
      ZoomBy(kZoomStep);
    } else if (control && key == Qt::Key_Minus) {
      ZoomBy(1 / kZoomStep);
    } else if (control && key == Qt::Key_0) {
      setZoomMode(ZoomMode::FitToWidth);
    } else if (key == Qt::Key_Home) {
      verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
    } else if (key == Qt::Key_End) {
      verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    } else {
      QPdfView::keyPressEvent(event);
      return;
    }
    event->accept();
  }

 private:
  // Zooms by factor from the zoom shown, keeping the place in the document.
  void ZoomBy(double factor) {
    QScrollBar* bar = verticalScrollBar();
    const double place = bar->maximum() > 0 ? double(bar->value()) / bar->maximum() : 0;
    const double zoom = std::clamp(Zoom() * factor, kLeastZoom, kMostZoom);
    setZoomMode(ZoomMode::Custom);
    setZoomFactor(zoom);
    bar->setValue(static_cast<int>(place * bar->maximum()));
  }
};

class PdfPane : public QWidget, public PdfPreview {
 public:
  PdfPane(QWidget* parent, const PdfPreviewTexts& texts)
      : QWidget(parent),
        texts_(texts),
        view_(new PdfView(this)),
        line_(new QLabel(this)),
        text_(new QLabel(this)) {
    view_->setDocument(&document_);
    text_->setWordWrap(true);
    text_->setAlignment(Qt::AlignCenter);
    text_->setTextFormat(Qt::PlainText);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    line_->setTextFormat(Qt::PlainText);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_, 1);
    layout->addWidget(line_);
    layout->addWidget(text_, 1);
    setFocusProxy(view_);
    // A splitter may make the pane as small as it likes, down to nothing.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    connect(view_->pageNavigator(), &QPdfPageNavigator::currentPageChanged, this,
            [this] { ShowLine(); });
    ShowText(texts_.waiting);
  }

  ~PdfPane() override {
    view_->setDocument(nullptr);
    document_.close();
  }

  QWidget* Widget() override { return this; }

  void ShowPdf(const QByteArray& pdf) override {
    // The document reads its bytes as it draws; the former ones go once it
    // is closed.
    document_.close();
    buffer_.close();
    bytes_ = pdf;
    buffer_.setBuffer(&bytes_);
    buffer_.open(QIODevice::ReadOnly);
    document_.load(&buffer_);
    if (document_.status() != QPdfDocument::Status::Ready) {
      ShowText(texts_.unreadable);
      return;
    }
    view_->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    view_->verticalScrollBar()->setValue(0);
    view_->horizontalScrollBar()->setValue(0);
    view_->pageNavigator()->jump(0, {});
    note_.clear();
    view_->show();
    line_->show();
    text_->hide();
    ShowLine();
  }

  void ShowText(const QString& text) override {
    document_.close();
    buffer_.close();
    bytes_.clear();
    note_.clear();
    view_->hide();
    line_->hide();
    text_->setText(text);
    text_->show();
  }

  void ShowNote(const QString& note) override {
    if (PageCount() == 0) {
      ShowText(note.isEmpty() ? texts_.waiting : note);
      return;
    }
    note_ = note;
    ShowLine();
  }

  int Page() const override { return PageCount() > 0 ? view_->pageNavigator()->currentPage() : 0; }
  int PageCount() const override { return bytes_.isEmpty() ? 0 : document_.pageCount(); }
  double Zoom() const override { return view_->Zoom(); }
  QString Line() const override { return text_->isHidden() ? line_->text() : text_->text(); }
  QWidget* View() override { return view_; }

 private:
  void ShowLine() {
    line_->setText(!note_.isEmpty() ? note_ : texts_.pageOf.arg(Page() + 1).arg(PageCount()));
  }

  PdfPreviewTexts texts_;
  QByteArray bytes_;  // the PDF shown
  QBuffer buffer_;
  QPdfDocument document_;
  PdfView* view_;
  QLabel* line_;  // the page number, or a note while the next PDF is made
  QLabel* text_;  // in place of a PDF
  QString note_;
};

}  // namespace
}  // namespace quarnelle

extern "C" Q_DECL_EXPORT quarnelle::PdfPreview* QuarnelleMakePdfPreview(
    QWidget* parent, const quarnelle::PdfPreviewTexts& texts) {
  return new quarnelle::PdfPane(parent, texts);
}

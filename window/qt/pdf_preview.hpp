// The preview beside the formula box: the PDF of the last run, shown with
// Qt's PDF widget, or a sentence in its place (pdflatex runs, LaTeX
// failed). The widget and Qt's PDF libraries live in a module of their own
// (pdf_preview_module.cpp), which the window loads when it first shows the
// preview: a window whose PDF box stays off never loads them, and its
// first paint does not wait for them.
#pragma once

#include <QByteArray>
#include <QString>

class QWidget;

namespace quarnelle {

class PdfPreview {
 public:
  virtual ~PdfPreview() = default;

  // The pane; a child of the widget it was made for, which deletes it.
  virtual QWidget* Widget() = 0;

  // Shows the PDF whose bytes pdf holds, kept in memory so that no file
  // stays open, at its first page, fitted to the width; a PDF shown
  // before goes. A sentence in its place when it is no PDF the preview
  // can read.
  virtual void ShowPdf(const QByteArray& pdf) = 0;
  // Shows text in place of a PDF; a PDF shown before goes.
  virtual void ShowText(const QString& text) = 0;
  // Shows note under the PDF shown, in place of its page number, while
  // pdflatex makes the next (in place of a PDF when none is shown); an
  // empty note brings the page number back (the waiting text without a
  // PDF).
  virtual void ShowNote(const QString& note) = 0;

  // What the pane shows, as a user reads it: the page shown, from 0, and
  // the pages in all (0 without a PDF); the zoom, 1 for 72 points to the
  // screen's inch; the line under the PDF, or the text in its place.
  virtual int Page() const = 0;
  virtual int PageCount() const = 0;
  virtual double Zoom() const = 0;
  virtual QString Line() const = 0;
  // The widget that takes the keys and the wheel: the PDF's view.
  virtual QWidget* View() = 0;
};

// The texts of the pane, which the window gives the module.
struct PdfPreviewTexts {
  QString pageOf;      // the page and the count for %1 and %2: "Seite %1 von %2"
  QString unreadable;  // in place of a PDF that cannot be read
  QString waiting;     // in place of a PDF before the first
};

// The module's one function, which makes its preview, a child of parent.
using MakePdfPreviewFunction = PdfPreview* (*)(QWidget* parent, const PdfPreviewTexts& texts);
inline constexpr char kMakePdfPreview[] = "QuarnelleMakePdfPreview";

// Loads the module (once) and makes its preview, a child of parent, with
// the window's texts. When the module cannot be loaded, the preview shown
// says so and why, and shows no PDF.
PdfPreview* MakePdfPreview(QWidget* parent);

}  // namespace quarnelle

#include "window/qt/qt_window.hpp"

#include <QAbstractUndoItem>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSplitter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTime>
#include <QToolButton>
#include <QTranslator>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "report/file_name.hpp"
#include "support/shown_text.hpp"
#include "window/formula_file.hpp"
#include "window/qt/formula_box.hpp"
#include "window/qt/help_dialog.hpp"
#include "window/qt/pdf_preview.hpp"
#include "window/qt/qt_text.hpp"
#include "window/qt/qt_typesetting.hpp"
#include "window/window_texts.hpp"

namespace quarnelle {

namespace {

// The window was drawn 746 pixels wide, at 96 dots per inch; it opens so
// wide when the screen has room.
constexpr int kDrawnWidth = 746;
// Room kept on the screen for the window's frame and title bar, which the
// window manager adds only once the window is shown.
constexpr QSize kFrameRoom{16, 48};
// The name box shows at least so many characters of its font, a name such
// as "blatt3/LOESUNG.TEX".
constexpr int kNameColumns = 20;
// The preview asks for so many characters of the window's font, room for
// a page of the report at a size that reads, and for the height of the
// page, an A4 one, at that width.
constexpr int kPreviewColumns = 64;
constexpr int kPageWidth = 210;
constexpr int kPageHeight = 297;
// The status line keeps room for so many lines, the outcomes and the path,
// so that the window does not change its layout when a run begins.
constexpr int kStatusLines = 2;

// The logic's text with each CR LF as the box's line feed. The bytes are
// changed before the text is decoded: QString::replace of so many short
// pieces takes many times longer.
QString BoxText(std::string_view text) {
  std::string fed;
  fed.reserve(text.size());
  size_t from = 0;
  for (size_t at = text.find("\r\n"); at != std::string_view::npos; at = text.find("\r\n", from)) {
    fed.append(text.substr(from, at - from));
    from = at + 1;  // the line feed starts the next stretch
  }
  fed.append(text.substr(from));
  return FromUtf8(fed);
}

// The box's text with each line feed as the logic's CR LF, copied a line
// at a time rather than a byte at a time.
std::string LogicText(const QString& text) {
  const QByteArray bytes = text.toUtf8();
  std::string crlf;
  crlf.reserve(static_cast<size_t>(bytes.size()) + static_cast<size_t>(bytes.count('\n')));
  const std::string_view rest(bytes.constData(), static_cast<size_t>(bytes.size()));
  size_t from = 0;
  for (size_t feed = rest.find('\n'); feed != std::string_view::npos;
       feed = rest.find('\n', from)) {
    crlf.append(rest.substr(from, feed - from));
    crlf.append("\r\n");
    from = feed + 1;
  }
  crlf.append(rest.substr(from));
  return crlf;
}

// The byte of text, the box's text as LogicText writes it, before which
// the box's position (in UTF-16 units, a line end one) stands.
size_t LogicPosition(std::string_view text, int position) {
  size_t at = 0;
  while (position > 0 && at < text.size()) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte == '\r') {  // of a CR LF, whose LF is the box's line end
      ++at;
      continue;
    }
    const size_t length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
    position -= length == 4 ? 2 : 1;  // beyond the first plane: two units
    at += length;
  }
  return std::min(at, text.size());
}

std::string ToUtf8(const QString& text) {
  return text.toUtf8().toStdString();
}

// A path as the system takes it.
std::string SystemPath(const QString& path) {
  return QFile::encodeName(path).toStdString();
}

// A label's text as a name for a screen reader: without its access-key
// marker and its colon.
QString AccessibleName(std::string_view label) {
  QString name = FromUtf8(label).remove(QLatin1Char('&'));
  if (name.endsWith(QLatin1Char(':'))) name.chop(1);
  return name;
}

// A dialog that asks for a file to open or to save, titled with the entry
// that opens it (without its "…"), deleted once closed. It is opened
// modal to the window alone, so that a run goes on while it is open.
QFileDialog* FileDialog(QWidget* parent, std::string_view entry, std::string_view filters,
                        QFileDialog::AcceptMode mode) {
  auto* dialog = new QFileDialog(parent, FromUtf8(entry).remove(QChar(0x2026)));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setNameFilters(FromUtf8(filters).split(QStringLiteral(";;")));
  dialog->setAcceptMode(mode);
  dialog->setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                      : QFileDialog::AnyFile);
  return dialog;
}

// The one step of the undo stack that a replacement of the whole text
// leaves: it puts back the text the document held before, and again the
// one it holds now. Qt runs it with its own recording off, so that its
// edit is not recorded a second time.
class TextReplaced : public QAbstractUndoItem {
 public:
  TextReplaced(QTextDocument* document, QString other)
      : document_(document), other_(std::move(other)) {}
  void undo() override { Swap(); }
  void redo() override { Swap(); }

 private:
  void Swap() {
    // The raw text keeps line and paragraph separators as they are.
    QString held = document_->toRawText();
    QTextCursor cursor(document_);
    cursor.select(QTextCursor::Document);
    cursor.insertText(other_);
    other_ = std::move(held);
  }

  QTextDocument* document_;
  QString other_;  // the text the next undo or redo puts back
};

// Replaces the whole text of box in one step, which Ctrl+Z takes back,
// under a wait cursor. The document takes the text as a new one, at the
// speed of one setPlainText: an edit of the document would record its
// hundreds of thousands of lines for undo one by one. The typing before
// is undone only as a whole, by that step.
void ReplaceText(QPlainTextEdit* box, const QString& text) {
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  QTextDocument* document = box->document();
  QString former = document->toRawText();
  document->setPlainText(text);
  document->appendUndoItem(new TextReplaced(document, std::move(former)));
  QGuiApplication::restoreOverrideCursor();
}

// The status line: Tab gives the focus to its link at once, not to the
// label around it, which would show no focus and need a second Tab.
class StatusLine : public QLabel {
 public:
  explicit StatusLine(QWidget* parent) : QLabel(parent) {}

 protected:
  void focusInEvent(QFocusEvent* event) override {
    QLabel::focusInEvent(event);
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason) {
      focusNextPrevChild(event->reason() == Qt::TabFocusReason);
    }
  }
};

}  // namespace

QtWindow::QtWindow()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint),
      openUrl([](const QUrl& url) { return QDesktopServices::openUrl(url); }),
      startFolder_(QDir::currentPath()),
      label1_(new QLabel(FromUtf8(kFormulaLabel), this)),
      split_(new QSplitter(this)),
      text1_(new FormulaBox(split_)),
      label2_(new QLabel(FromUtf8(kHelpText), this)),
      status_(new StatusLine(this)),
      label3_(new QLabel(FromUtf8(kOutputLabel), this)),
      text2_(new QLineEdit(this)),
      chooseName_(new QToolButton(this)),
      typeset_(new QCheckBox(FromUtf8(kTypesetBox), this)),
      deletion_(new QRadioButton(FromUtf8(kDeletionChoice), this)),
      marking_(new QRadioButton(FromUtf8(kMarkingChoice), this)),
      command1_(new QPushButton(FromUtf8(kStartCaption), this)),
      command2_(new QPushButton(FromUtf8(kExitCaption), this)),
      open_(new QAction(FromUtf8(kOpenFormulas), this)),
      save_(new QAction(FromUtf8(kSaveFormulas), this)),
      help_(new QAction(FromUtf8(kShowHelp), this)) {
  command1Caption_ = kStartCaption;
  SetCaption(kIdleCaption);
  setWindowIcon(QIcon(QStringLiteral(":/quarnelle/quarnelle.png")));

  // Each box gets its label's access key and, for screen readers, its name.
  label1_->setBuddy(text1_);
  label3_->setBuddy(text2_);
  text1_->setAccessibleName(AccessibleName(kFormulaLabel));
  text2_->setAccessibleName(AccessibleName(kOutputLabel));

  text1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  text1_->setTabChangesFocus(true);
  text1_->setPlainText(BoxText(kDefaultFormula));
  text1_->AddMenuActions({open_, save_});
  text1_->filesDropped = [this](const QList<QUrl>& files) { FilesDropped(files); };
  // The status's link opens the report (or its PDF); Tab reaches it, and
  // Enter or Space opens it (eventFilter). Its width follows the window's,
  // whatever it holds: the path in it is shortened to fit.
  status_->setTextFormat(Qt::RichText);
  status_->setWordWrap(true);
  status_->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  status_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  status_->installEventFilter(this);
  connect(status_, &QLabel::linkActivated, this, [this] { OpenStatusLink(); });
  // No longer than a path the system takes: a name beyond it is refused
  // anyway, and a pasted text of a million characters would keep the box
  // and its message busy for seconds.
  text2_->setMaxLength(static_cast<int>(kMostNameBytes));
  // Enter in the name box starts a run as Start does; during a run it
  // does nothing, where a click on the button would cancel.
  connect(text2_, &QLineEdit::returnPressed, this, [this] {
    if (command1Caption_ == kStartCaption) command1_->click();
  });
  chooseName_->setText(FromUtf8(kChooseName));
  chooseName_->setToolTip(FromUtf8(kChooseNameTitle));
  chooseName_->setAccessibleName(FromUtf8(kChooseNameTitle));
  connect(chooseName_, &QToolButton::clicked, this, [this] { ChooseName(); });
  // Enter on a focused button clicks it, as Space does.
  for (QAbstractButton* button :
       std::initializer_list<QAbstractButton*>{command1_, command2_, chooseName_}) {
    button->installEventFilter(this);
  }
  for (QPushButton* button : {command1_, command2_}) {
    button->setAutoDefault(false);
    button->setDefault(false);
  }
  // The Start button is wide enough for the caption it has during a run.
  command1_->setText(FromUtf8(kCancelCaption));
  command1_->setMinimumWidth(command1_->sizeHint().width());
  command1_->setText(FromUtf8(kStartCaption));
  text2_->setMinimumWidth(text2_->fontMetrics().averageCharWidth() * kNameColumns +
                          text2_->minimumSizeHint().width());
  SetText2(kDefaultOutputName);
  connect(typeset_, &QCheckBox::toggled, this, &QtWindow::ShowPreview);
  // Not kept from one start of the program to the next.
  deletion_->setChecked(true);

  open_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  save_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  help_->setShortcut(QKeySequence(Qt::Key_F1));
  addActions({open_, save_, help_});
  connect(open_, &QAction::triggered, this, &QtWindow::AskForFormulaFile);
  connect(save_, &QAction::triggered, this, &QtWindow::AskWhereToSaveFormulas);
  connect(help_, &QAction::triggered, this, [this] { ShowHelp(); });

  // Rows in the order a user reads them, with the margins and spacing of
  // the desktop's style: the formulas with their help, the output's name,
  // what the report shows and whether it is typeset, the two buttons, and
  // what the last run did. The formula box takes the room the window has
  // beyond what the rest needs.
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label1_);
  layout->addWidget(split_, 1);
  layout->addWidget(label2_);
  auto* name = new QHBoxLayout;
  name->addWidget(label3_);
  name->addWidget(text2_, 1);
  name->addWidget(chooseName_);
  layout->addLayout(name);
  auto* choices = new QHBoxLayout;
  choices->addWidget(deletion_);
  choices->addWidget(marking_);
  choices->addStretch(1);
  choices->addWidget(typeset_);
  layout->addLayout(choices);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(command1_);
  buttons->addStretch(1);
  buttons->addWidget(command2_);
  layout->addLayout(buttons);
  layout->addWidget(status_);

  setTabOrder(text1_, text2_);
  setTabOrder(text2_, chooseName_);
  setTabOrder(chooseName_, deletion_);
  setTabOrder(deletion_, marking_);
  setTabOrder(marking_, typeset_);
  setTabOrder(typeset_, command1_);
  setTabOrder(command1_, command2_);
  setTabOrder(command2_, status_);
  // Empty: no focus until it holds a link. The tab order is set before,
  // since Qt leaves a widget that takes no focus out of it.
  ShowStatus();
  text1_->setFocus();

  titleDue_.setSingleShot(true);
  connect(&titleDue_, &QTimer::timeout, this, [this] { ShowTitle(); });
  connect(command1_, &QPushButton::clicked, this, [this] {
    if (events_ != nullptr) events_->Command1Click();
  });
  connect(command2_, &QPushButton::clicked, this, [this] {
    if (events_ != nullptr) events_->Command2Click();
  });
}

QtWindow::~QtWindow() = default;

QPlainTextEdit* QtWindow::Text1Box() const {
  return text1_;
}

void QtWindow::SetCaption(std::string_view caption) {
  caption_ = caption;
  // The title follows at once unless it changed less than kTitleInterval
  // ago; then it follows when that has passed, showing the caption then.
  // The timer, once started, runs out even when the caption comes back to
  // the title meanwhile: a run of small formulas would start and stop it
  // for each.
  if (caption_ == shownTitle_ || titleDue_.isActive()) return;
  const qint64 since = titleShown_.isValid() ? titleShown_.elapsed() : kTitleInterval;
  if (since >= kTitleInterval) {
    ShowTitle();
  } else {
    titleDue_.start(static_cast<int>(kTitleInterval - since));
  }
}

void QtWindow::ShowTitle() {
  titleDue_.stop();
  if (caption_ == shownTitle_) return;
  shownTitle_ = caption_;
  titleShown_.start();
  setWindowTitle(FromUtf8(shownTitle_));
}

void QtWindow::SetCommand1Caption(std::string_view caption) {
  if (caption == command1Caption_) return;
  command1Caption_ = caption;
  command1_->setText(FromUtf8(caption));
}

std::string_view QtWindow::Text1() const {
  // The box holds line feeds; the logic's line break is CR LF.
  const int revision = text1_->document()->revision();
  if (text1Revision_ != revision) {
    text1Read_ = LogicText(text1_->toPlainText());
    text1Revision_ = revision;
  }
  return text1Read_;
}

void QtWindow::SetText1(std::string text) {
  if (text == Text1()) return;
  ReplaceText(text1_, BoxText(text));
}

size_t QtWindow::Text1Cursor() const {
  return LogicPosition(Text1(), text1_->textCursor().position());
}

void QtWindow::ShowFormulasRead(std::string shown, int32_t cursorLine) {
  if (shown == Text1()) return;
  ReplaceText(text1_, BoxText(shown));
  const QTextBlock block = text1_->document()->findBlockByNumber(cursorLine);
  QTextCursor cursor = text1_->textCursor();
  cursor.setPosition(block.isValid() ? block.position() : 0);
  text1_->setTextCursor(cursor);
}

Algorithm QtWindow::ChosenAlgorithm() const {
  return marking_->isChecked() ? Algorithm::Marking : Algorithm::Deletion;
}

std::string QtWindow::Text2() const {
  return ToUtf8(text2_->text());
}

void QtWindow::SetText2(std::string_view text) {
  text2_->setText(FromUtf8(text));
}

void QtWindow::ProcessEvents() {
  if (!eventsDue_.hasExpired()) return;
  QCoreApplication::processEvents();
  eventsDue_.setRemainingTime(eventInterval);
}

void QtWindow::Show() {
  // The drawn width when the screen has room, at least what the content
  // needs, and the height the content needs at that width; both within
  // the screen's free area.
  const QScreen* screen =
      this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
  const QSize room = screen->availableGeometry().size() - kFrameRoom;
  layout()->activate();
  const int width = std::min(std::max(kDrawnWidth, minimumSizeHint().width()), room.width());
  const int needs = hasHeightForWidth() ? heightForWidth(width) : sizeHint().height();
  resize(width, std::min(needs, room.height()));
  show();
}

int QtWindow::AskAbortRetryIgnore(std::string_view text, int defaultButton) {
  QMessageBox box(QMessageBox::Critical, FromUtf8(kApplicationTitle),
                  FromUtf8(text).replace(QLatin1String("\r\n"), QLatin1String("\n")),
                  QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore);
  box.setTextFormat(Qt::PlainText);
  // The notice names the button by these words, so they must stand on the
  // buttons whatever translation is installed.
  const QMessageBox::StandardButton buttons[] = {QMessageBox::Abort, QMessageBox::Retry,
                                                 QMessageBox::Ignore};
  for (int i = 0; i < 3; ++i)
    box.button(buttons[i])->setText(FromUtf8(kBoxButtonNames[static_cast<size_t>(i)]));
  box.setDefaultButton(buttons[std::clamp(defaultButton, 0, 2)]);
  box.setWindowFlag(Qt::WindowStaysOnTopHint);
  box.show();
  box.raise();
  box.activateWindow();
  switch (box.exec()) {
    case QMessageBox::Abort:
      return kAbortButton;
    case QMessageBox::Retry:
      return kRetryButton;
    case QMessageBox::Ignore:
      return kIgnoreButton;
    default:
      return 0;  // closed without a choice
  }
}

void QtWindow::ShowFileError(const FileError& error) {
  ShowMessage(FileFailureMessage(error));
}

void QtWindow::ShowOutOfMemory() {
  ShowMessage(kOutOfMemoryMessage);
}

void QtWindow::ShowMessage(std::string_view text) {
  QMessageBox box(QMessageBox::Warning, FromUtf8(kApplicationTitle), FromUtf8(text),
                  QMessageBox::Ok, this);
  // The messages quote typed names, which are no markup.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

void QtWindow::ShowRefusal(const Refusal& refusal) {
  ShowMessage(RefusalMessage(refusal));
  if (refusal.box == Refusal::Box::OutputName) {
    text2_->setFocus();
    text2_->end(false);
    return;
  }
  // The place counts lines and characters; the box counts UTF-16 units, so a
  // character beyond the first plane takes two. Its plain text has a line
  // feed at each line's end, as many units as the document, so an index in
  // it is a cursor position.
  const QString text = text1_->toPlainText();
  qsizetype at = 0;
  for (int32_t line = 1; line < refusal.line; ++line) {
    const qsizetype feed = text.indexOf(QLatin1Char('\n'), at);
    if (feed < 0) break;
    at = feed + 1;
  }
  for (int32_t column = 1; column < refusal.column && at < text.size(); ++column) {
    if (text[at] == QLatin1Char('\n')) break;
    at += text[at].isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
  }
  QTextCursor cursor = text1_->textCursor();
  cursor.setPosition(static_cast<int>(at));
  text1_->setTextCursor(cursor);
  text1_->setFocus();
}

void QtWindow::ShowRunning() {
  // pdflatex on the former report would put its PDF beside the new one.
  EndTypesetting();
  statusHead_ = FromUtf8(kRunning);
  statusFile_.clear();
  statusNote_.clear();
  ShowStatus();
}

void QtWindow::ShowResult(const RunResult& result) {
  // The run is over: its last caption shows now.
  ShowTitle();
  statusNote_.clear();
  if (result.file.empty()) {
    statusHead_ = FromUtf8(kNothingWritten);
    statusFile_.clear();
    ShowStatus();
    return;
  }
  statusHead_ = FromUtf8(OutcomeSummary(result.outcomes));
  statusFileLead_ = FromUtf8(kWritten);
  statusFile_ = QFileInfo(FromUtf8(result.file)).absoluteFilePath();
  ShowStatus();
  if (typeset_->isChecked()) StartTypesetting(result.file);
}

void QtWindow::ShowPreview(bool shown) {
  if (shown && preview_ == nullptr) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    preview_ = MakePdfPreview(split_);
    QGuiApplication::restoreOverrideCursor();
    preview_->Widget()->hide();
    split_->addWidget(preview_->Widget());
    split_->setCollapsible(0, false);
    setTabOrder(text1_, preview_->View());
    setTabOrder(preview_->View(), text2_);
  }
  if (preview_ == nullptr || shown == !preview_->Widget()->isHidden()) return;
  const bool sized = !isMaximized() && !isFullScreen();
  if (!shown) {
    preview_->Widget()->hide();
    if (sized) resize((size() - previewGrowth_).expandedTo(minimumSize()));
    previewGrowth_ = {};
    return;
  }
  // As wide as wanted and as high as a page is at that width, as far as
  // the screen has room.
  const int boxWidth = text1_->width();
  const int wanted = fontMetrics().averageCharWidth() * kPreviewColumns;
  const QScreen* screen =
      this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
  const QSize room = screen->availableGeometry().size() - kFrameRoom - size();
  previewGrowth_ = sized ? QSize(std::clamp(room.width(), 0, wanted),
                                 std::clamp(room.height(), 0,
                                            wanted * kPageHeight / kPageWidth - split_->height()))
                         : QSize();
  preview_->Widget()->show();
  if (!previewGrowth_.isNull()) resize(size() + previewGrowth_);
  // The formula box keeps its width where the window could grow.
  const int total = split_->width() - split_->handleWidth();
  const int keep = previewGrowth_.width() == wanted ? boxWidth : total / 2;
  split_->setSizes({keep, std::max(total - keep, 0)});
}

void QtWindow::StartTypesetting(const std::string& report) {
  typesetting_ = std::make_unique<QtTypesetting>(report);
  connect(typesetting_.get(), &QtTypesetting::Done, this, &QtWindow::TypesettingDone);
  if (const std::optional<std::string> failed = typesetting_->Start()) {
    typesetting_.reset();
    statusNote_ = FromUtf8(*failed);
    if (preview_ != nullptr) preview_->ShowText(statusNote_);
  } else {
    statusNote_ = FromUtf8(kTypesetting);
    if (preview_ != nullptr) preview_->ShowNote(statusNote_);
  }
  ShowStatus();
}

void QtWindow::TypesettingDone(const QString& failure) {
  const QString pdf = QFileInfo(FromUtf8(typesetting_->PdfName())).absoluteFilePath();
  typesetting_.reset();
  statusNote_ = failure;
  if (failure.isEmpty()) {
    statusFileLead_ = FromUtf8(kTypeset);
    statusFile_ = pdf;
  }
  ShowStatus();
  if (preview_ == nullptr) return;
  if (!failure.isEmpty()) {
    preview_->ShowText(failure);
    return;
  }
  // Read whole and closed at once, so that the next run can replace it.
  QFile file(pdf);
  preview_->ShowPdf(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
}

void QtWindow::EndTypesetting() {
  // The preview no longer waits for that PDF.
  if (typesetting_ != nullptr && preview_ != nullptr) preview_->ShowNote({});
  typesetting_.reset();
}

void QtWindow::ShowStatus() {
  const QString separator = FromUtf8(kStatusSeparator);
  // The file's path as the line and its tool tip show it: a character that
  // would act rather than show (a folder named with U+202E) as its code.
  const QString path = FromUtf8(Shown(statusFile_.toStdString()));
  QString html = statusHead_.toHtmlEscaped();
  if (!statusFile_.isEmpty()) {
    // The path on the outcomes' line when it has a third of the line at
    // least there, else on a line of its own; shortened in its middle to
    // the room it has.
    const QFontMetrics metrics(status_->font());
    const int width = status_->contentsRect().width();
    QString lead = separator + statusFileLead_;
    int room = width - metrics.horizontalAdvance(statusHead_ + lead);
    if (room < width / 3) {
      html += QStringLiteral("<br>");
      lead = statusFileLead_;
      room = width - metrics.horizontalAdvance(lead);
    }
    const QString shown = metrics.elidedText(path, Qt::ElideMiddle, std::max(room - 2, 0));
    html += lead.toHtmlEscaped() + QStringLiteral("<a href=\"") +
            QUrl::fromLocalFile(statusFile_).toString(QUrl::FullyEncoded).toHtmlEscaped() +
            QStringLiteral("\">") + shown.toHtmlEscaped() + QStringLiteral("</a>");
  }
  if (!statusNote_.isEmpty()) html += (separator + statusNote_).toHtmlEscaped();
  if (html != status_->text()) status_->setText(html);
  // Room for what it says at its width, so that the window's least size
  // shows all of it.
  const int lines = status_->fontMetrics().lineSpacing() * kStatusLines;
  status_->setMinimumHeight(std::max(lines, status_->heightForWidth(status_->width())));
  status_->setToolTip(path);
  status_->setFocusPolicy(statusFile_.isEmpty() ? Qt::NoFocus : Qt::StrongFocus);
}

void QtWindow::OpenStatusLink() {
  if (statusFile_.isEmpty()) return;
  if (openUrl(QUrl::fromLocalFile(statusFile_))) return;
  statusNote_ = FromUtf8(kOpenFailed);
  ShowStatus();
}

void QtWindow::AskForFormulaFile() {
  QFileDialog* dialog = FileDialog(this, kOpenFormulas, kFormulaFilter, QFileDialog::AcceptOpen);
  connect(dialog, &QFileDialog::fileSelected, this, &QtWindow::OpenFormulaFile);
  dialog->open();
}

void QtWindow::AskWhereToSaveFormulas() {
  QFileDialog* dialog = FileDialog(this, kSaveFormulas, kFormulaFilter, QFileDialog::AcceptSave);
  dialog->setDefaultSuffix(QStringLiteral("txt"));
  connect(dialog, &QFileDialog::fileSelected, this, &QtWindow::SaveFormulaFile);
  dialog->open();
}

void QtWindow::ChooseName() {
  QFileDialog* dialog = FileDialog(this, kChooseNameTitle, kReportFilter, QFileDialog::AcceptSave);
  dialog->setDirectory(startFolder_);
  // A former report is replaced only by a complete one, under the name
  // upper-cased: the dialog's question would ask about another file.
  dialog->setOption(QFileDialog::DontConfirmOverwrite);
  connect(dialog, &QFileDialog::fileSelected, this, [this](const QString& path) {
    // Below the start folder, the name is relative to it, as typed names
    // are; elsewhere the whole path.
    const QString relative = QDir(startFolder_).relativeFilePath(path);
    const bool below =
        relative != QStringLiteral("..") && !relative.startsWith(QStringLiteral("../"));
    text2_->setText(below ? relative : QFileInfo(path).absoluteFilePath());
    text2_->setFocus();
  });
  dialog->open();
}

void QtWindow::OpenFormulaFile(const QString& path) {
  const FormulaFileRead read = ReadFormulaFile(SystemPath(path));
  if (read.failure != FormulaFileRead::Failure::None) {
    ShowMessage(FormulaFileMessage(read, ToUtf8(path)));
    return;
  }
  ReplaceText(text1_, FromUtf8(read.text));
  text1_->moveCursor(QTextCursor::Start);
  text1_->setFocus();
}

void QtWindow::SaveFormulaFile(const QString& path) {
  if (const std::optional<FileError> failed =
          WriteFormulaFile(SystemPath(path), ToUtf8(text1_->toPlainText()))) {
    ShowMessage(FormulaSaveMessage(*failed));
  }
}

void QtWindow::FilesDropped(const QList<QUrl>& files) {
  // After the drop has ended: a message box inside it would hold the drag.
  QMetaObject::invokeMethod(
      this,
      [this, files] {
        if (files.size() == 1) {
          OpenFormulaFile(files.front().toLocalFile());
        } else {
          ShowMessage(kOneFileAtATime);
        }
      },
      Qt::QueuedConnection);
}

void QtWindow::ShowHelp() {
  if (helpDialog_ == nullptr) helpDialog_ = new HelpDialog(startFolder_, this);
  helpDialog_->show();
  helpDialog_->raise();
  helpDialog_->activateWindow();
}

void QtWindow::EndProgram() {
  // Form1 ends the program once a run has committed its report; pdflatex
  // goes first, with its folder, and then the window, with no handler
  // after it.
  EndTypesetting();
  std::fflush(nullptr);
  std::_Exit(EXIT_SUCCESS);
}

double QtWindow::Clock() {
  return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

void QtWindow::closeEvent(QCloseEvent* event) {
  // Form1 ends the program itself; the window stays until it does.
  event->ignore();
  if (events_ != nullptr) events_->Unload();
}

bool QtWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (enter && (watched == command1_ || watched == command2_ || watched == chooseName_)) {
      static_cast<QAbstractButton*>(watched)->click();
      return true;
    }
    if ((enter || key == Qt::Key_Space) && watched == status_) {
      OpenStatusLink();
      return true;
    }
  } else if (event->type() == QEvent::Resize && watched == status_) {
    // The path is shortened to the line's width.
    ShowStatus();
  }
  return QWidget::eventFilter(watched, event);
}

void InstallGermanQtTexts(QCoreApplication& application) {
  auto* translator = new QTranslator(&application);
  if (translator->load(QStringLiteral("qtbase_de"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(translator);
  } else {
    delete translator;
  }
}

}  // namespace quarnelle

// The window's controls: creation, fonts, fixed positions, docked panels and hints.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <algorithm>

#include "browser_window.h"
#include "caption_panel.h"
#include "control_hints.h"
#include "file_list_box.h"
#include "sound_attributes.h"
#include "sound_preview.h"

namespace {

constexpr int kTopBarHeight = 37;
constexpr int kCurrentDirHeight = 25;
constexpr int kStatusBarHeight = 27;
// The file list keeps this width at any window size, and the control panel takes the rest of the
// width.
constexpr int kFileListWidth = 245;
constexpr int kHelpAboutWidth = 196;
constexpr int kFileNameHeight = 32;
// The smallest height the status strip is ever given. PlaceAttrStatus only grows it from here.
constexpr int kAttrStatusHeight = 28;
// The button strip sits at the bottom of the control panel. Its height is taken off the attributes
// panel above it.
constexpr int kFileChangeHeight = 48;
constexpr int kBevel = 1;          // docked children sit inside their panel's bevel
// Pixel sizes of the strips docked to the window's edges. DockPanels stacks the top bar, the
// current-folder strip and the status bar from these, so the body gets the window height minus 37
// + 25 + 27 = 89 pixels.
constexpr int kAttrStatusGap = 8;  // kept between a grown strip and the last number box

// The style hint lets font matching fall back to any sans-serif family when the named one is
// missing.
QFont SansFont(int point_size, bool bold = false) {
  QFont font(QStringLiteral("Sans Serif"), point_size);
  font.setStyleHint(QFont::SansSerif);
  font.setBold(bold);
  return font;
}

// Creates a child that its parent owns. The object name set here is the key ApplyHints looks
// controls up by, so a name that differs from the hint table loses that control's hints without
// any error.
template <typename T>
T* Make(QWidget* parent, const char* name) {
  T* widget = new T(parent);
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

// Panels with a bevel get a raised frame. The help/about group passes false and gets no frame at
// all.
QFrame* MakePanel(QWidget* parent, const char* name, bool bevel = true) {
  QFrame* panel = Make<QFrame>(parent, name);
  panel->setFrameStyle(bevel ? (QFrame::Panel | QFrame::Raised) : QFrame::NoFrame);
  return panel;
}

// A label that ends just left of its control.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption, int right_edge,
                  int control_top, int control_height) {
  QLabel* label = Make<QLabel>(parent, name);
  label->setText(caption);
  label->setFont(SansFont(10));
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Each label is 200 pixels wide and ends at right_edge, with its text right-aligned. For
  // example, right_edge 245 gives a label spanning x 45 to 245, just before the number boxes at x
  // 256.
  constexpr int kWidth = 200;
  label->setGeometry(right_edge - kWidth, control_top, kWidth, control_height);
  return label;
}

QLineEdit* MakeNumberBox(QWidget* parent, const char* name, int top) {
  QLineEdit* box = Make<QLineEdit>(parent, name);
  box->setFont(SansFont(10));
  // Every number box shares one column (x 256, 189 wide, 24 high), the same column as the
  // game-type combo. Only the top differs.
  box->setGeometry(256, top, 189, 24);
  return box;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, int x, int y,
                        bool bold = false) {
  QPushButton* button = Make<QPushButton>(parent, name);
  button->setText(caption);
  button->setFont(SansFont(10, bold));
  button->setGeometry(x, y, 75, 25);
  // An auto-default button in a dialog becomes the default once it has focus and would take Enter
  // presses.
  button->setAutoDefault(false);
  return button;
}

}  // namespace

// Builds every widget at a fixed position, then hints them, then docks them. ApplyHints needs all
// named children to exist. DockPanels needs every docked widget created, and its last step reads
// the maximum-AI-distance box's geometry.
void TWexaForm::CreateControls() {
  // The 8-point window font applies only to controls that do not set a font of their own.
  setFont(SansFont(8));

  pnlMetaControl_ = MakePanel(this, "pnlMetaControl");
  btnSelectDirectory_ = MakeButton(pnlMetaControl_, "btnSelectDirectory",
                                   QStringLiteral("Select Drive/Directory"), 14, 6);
  // MakeButton's standard 75-pixel width is too narrow for this caption, so it is widened to 151.
  btnSelectDirectory_->resize(151, 25);
  cbxRenameOriginals_ = Make<QCheckBox>(pnlMetaControl_, "cbxRenameOriginals");
  cbxRenameOriginals_->setText(QStringLiteral("Rename Originals with .bak"));
  cbxRenameOriginals_->setFont(SansFont(10));
  cbxRenameOriginals_->setGeometry(184, 12, 189, 17);
  // The platform's sans may run wider than the intended one; never clip the caption.
  cbxRenameOriginals_->resize(std::max(189, cbxRenameOriginals_->sizeHint().width()), 17);
  cbxRenameOriginals_->setChecked(true);
  // This group sits inside the top bar with no frame. DockPanels keeps it pinned to the bar's
  // right edge.
  pnlHelpAbout_ = MakePanel(pnlMetaControl_, "pnlHelpAbout", false);
  btnHelp_ = MakeButton(pnlHelpAbout_, "btnHelp", QStringLiteral("Help"), 14, 6);
  btnAbout_ = MakeButton(pnlHelpAbout_, "btnAbout", QStringLiteral("About"), 105, 6);

  pnlCurrentDir_ = Make<TCaptionPanel>(this, "pnlCurrentDir");
  pnlCurrentDir_->setText(QString::fromLatin1("< No Directory Selected >"));

  pnlFileList_ = MakePanel(this, "pnlFileList");
  lstFiles_ = Make<TFileListBox>(pnlFileList_, "lstFiles");
  lstFiles_->setFont(SansFont(10));
  // Together with the list's uniform item sizes, this gives each row a height of 16 pixels.
  lstFiles_->setStyleSheet(QStringLiteral("QListView::item { height: 16px; }"));

  pnlControl_ = MakePanel(this, "pnlControl");
  pnlAttributes_ = MakePanel(pnlControl_, "pnlAttributes");
  pnlFileName_ = Make<TCaptionPanel>(pnlAttributes_, "pnlFileName");
  pnlFileName_->setFont(SansFont(10, true));
  pnlFileName_->setText(QString::fromLatin1(kelbrin::kNoFileSelected));

  cmbInfo_ = Make<QComboBox>(pnlAttributes_, "cmbInfo");
  cmbInfo_->setFont(SansFont(10));
  cmbInfo_->setGeometry(120, 44, 325, 24);
  // The right edge is 109 so the label ends just before the combo at x 120.
  lblInfo_ = MakeLabel(pnlAttributes_, "lblInfo", QStringLiteral("Sound File Info"), 109, 44, 24);

  cmbGameType_ = Make<QComboBox>(pnlAttributes_, "cmbGameType");
  cmbGameType_->setFont(SansFont(10));
  cmbGameType_->setGeometry(256, 92, 189, 24);
  // Items are added in the order of kelbrin::GameTypeNames, so an item's index is its position in
  // that table.
  for (const char* name : kelbrin::GameTypeNames) cmbGameType_->addItem(QString::fromLatin1(name));
  // Index -1 leaves no game type selected, so the combo shows nothing at start.
  cmbGameType_->setCurrentIndex(-1);
  lblGameSoundType_ =
      MakeLabel(pnlAttributes_, "lblGameSoundType", QStringLiteral("Game Sound Type"), 245, 92, 24);

  // The number rows are 32 pixels apart, at tops 132, 164, 196 and 228.
  txtBaseValue_ = MakeNumberBox(pnlAttributes_, "txtBaseValue", 132);
  lblBaseValue_ =
      MakeLabel(pnlAttributes_, "lblBaseValue", QStringLiteral("Base Sound Volume"), 245, 132, 24);
  txtMinDist_ = MakeNumberBox(pnlAttributes_, "txtMinDist", 164);
  lblMinDist_ =
      MakeLabel(pnlAttributes_, "lblMinDist", QStringLiteral("Minimum Distance"), 245, 164, 24);
  txtMaxDist_ = MakeNumberBox(pnlAttributes_, "txtMaxDist", 196);
  lblMaxDist_ =
      MakeLabel(pnlAttributes_, "lblMaxDist", QStringLiteral("Maximum Distance"), 245, 196, 24);
  txtMaxAIDist_ = MakeNumberBox(pnlAttributes_, "txtMaxAIDist", 228);
  lblMaxAIDist_ = MakeLabel(pnlAttributes_, "lblMaxAIDist", QStringLiteral("Maximum AI Distance"),
                            245, 228, 24);

  pnlAttrStatus_ = Make<TCaptionPanel>(pnlAttributes_, "pnlAttrStatus");
  pnlAttrStatus_->SetBevel(TCaptionPanel::Bevel::Lowered);
  pnlAttrStatus_->setLineWidth(1);
  pnlAttrStatus_->setMargin(4);
  pnlAttrStatus_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  pnlAttrStatus_->setFont(SansFont(10, true));
  pnlAttrStatus_->setWordWrap(true);  // a long report (a system's reason) shows whole
  {
    // Inverted tooltip colours make the strip stand out.
    QPalette colours = pnlAttrStatus_->palette();
    // Window and text colours are swapped from the tooltip pair; the comment above gives the
    // reason.
    colours.setColor(QPalette::Window, colours.color(QPalette::ToolTipText));
    colours.setColor(QPalette::WindowText, colours.color(QPalette::ToolTipBase));
    pnlAttrStatus_->setPalette(colours);
    pnlAttrStatus_->setAutoFillBackground(true);
  }
  pnlAttrStatus_->hide();

  // Below the number boxes: what the sound sounds like at a distance, and what it looks like.
  preview_ = new TSoundPreview(pnlAttributes_, 262);

  pnlFileChange_ = MakePanel(pnlControl_, "pnlFileChange");
  // Each "&" makes the following letter an Alt mnemonic, for example Alt+A for Apply. The four
  // buttons are 120 pixels apart.
  btnApply_ = MakeButton(pnlFileChange_, "btnApply", QStringLiteral("&Apply"), 14, 10, true);
  btnRevert_ = MakeButton(pnlFileChange_, "btnRevert", QStringLiteral("&Revert"), 134, 10, true);
  btnCopy_ = MakeButton(pnlFileChange_, "btnCopy", QStringLiteral("&Copy"), 254, 10, true);
  btnPaste_ = MakeButton(pnlFileChange_, "btnPaste", QStringLiteral("&Paste"), 374, 10, true);
  // All four buttons start disabled.
  for (QPushButton* button : {btnApply_, btnRevert_, btnCopy_, btnPaste_})
    button->setEnabled(false);

  sbStatus_ = Make<QStatusBar>(this, "sbStatus");
  sbStatus_->setSizeGripEnabled(false);
  sbStatus_->setFont(SansFont(8));

  ApplyHints();
  DockPanels();
}

// Looks up each hinted control by object name. A name with no matching control is skipped. Every
// found control gets the status part as its status tip. It also gets a tooltip only when its entry
// allows one and the tooltip part is not empty; "|Click for Open dialog…" therefore gives
// pnlCurrentDir status text only.
void TWexaForm::ApplyHints() {
  for (const ControlHint& entry : WindowHints()) {
    // findChild searches all descendants, not only direct children, so controls nested in panels
    // are found.
    QWidget* control = findChild<QWidget*>(QString::fromLatin1(entry.object_name));
    if (!control) continue;
    const SplitHintText parts = SplitHint(QString::fromUtf8(entry.hint));
    control->setStatusTip(parts.status);
    if (entry.shows_tooltip && !parts.tooltip.isEmpty()) {
      control->setToolTip(parts.tooltip);
      control->setToolTipDuration(kTooltipDurationMs);
    }
  }
}

// Panels docked to the window's edges, as the window resizes.
void TWexaForm::DockPanels() {
  // The whole layout follows from the window size. For example, an 800×600 window gives body_top
  // 62 and body_height 511. The control panel is then at x 245 and 555 wide, with an inner area of
  // 553×509. The button strip sits at y 1 + 509 − 48 = 462, and the attributes panel is 461 high.
  const int width = this->width();
  const int height = this->height();
  pnlMetaControl_->setGeometry(0, 0, width, kTopBarHeight);
  // The help/about group is right-aligned inside the top bar's bevel: x = width − 197, y = 1,
  // height 35.
  pnlHelpAbout_->setGeometry(width - kHelpAboutWidth - kBevel, kBevel, kHelpAboutWidth,
                             kTopBarHeight - 2 * kBevel);
  pnlCurrentDir_->setGeometry(0, kTopBarHeight, width, kCurrentDirHeight);
  sbStatus_->setGeometry(0, height - kStatusBarHeight, width, kStatusBarHeight);

  const int body_top = kTopBarHeight + kCurrentDirHeight;
  // Clamped at zero so that a window shorter than 89 pixels gives empty panels instead of negative
  // sizes.
  const int body_height = std::max(0, height - body_top - kStatusBarHeight);
  const int list_width = kFileListWidth;
  pnlFileList_->setGeometry(0, body_top, list_width, body_height);
  lstFiles_->setGeometry(kBevel, kBevel, list_width - 2 * kBevel,
                         std::max(0, body_height - 2 * kBevel));

  const int control_width = std::max(0, width - list_width);
  pnlControl_->setGeometry(list_width, body_top, control_width, body_height);
  const int inner_width = std::max(0, control_width - 2 * kBevel);
  const int inner_height = std::max(0, body_height - 2 * kBevel);
  pnlFileChange_->setGeometry(kBevel, kBevel + inner_height - kFileChangeHeight, inner_width,
                              kFileChangeHeight);
  const int attributes_height = std::max(0, inner_height - kFileChangeHeight);
  pnlAttributes_->setGeometry(kBevel, kBevel, inner_width, attributes_height);
  const int attributes_inner = std::max(0, inner_width - 2 * kBevel);
  pnlFileName_->setGeometry(kBevel, kBevel, attributes_inner, kFileNameHeight);
  // Runs last because it reads the attributes panel's size that was just set.
  PlaceAttrStatus();
}

// Anchors the status strip to the bottom of the attributes panel. The strip grows with its wrapped
// text, but only into the room left below the last number box.
void TWexaForm::PlaceAttrStatus() {
  const int width = std::max(0, pnlAttributes_->width() - 2 * kBevel);
  const int bottom = pnlAttributes_->height() - kBevel;
  // QRect::bottom() is top + height − 1, so the +1 gives the first free row: 228 + 24 = 252, plus
  // the 8-pixel gap = 260. With a panel 461 high, bottom is 460 and room is 200.
  const int room = bottom - (txtMaxAIDist_->geometry().bottom() + 1 + kAttrStatusGap);
  const int wanted =
      pnlAttrStatus_->text().isEmpty() ? kAttrStatusHeight : pnlAttrStatus_->heightForWidth(width);
  // The upper bound is raised to at least 28 because std::clamp needs low ≤ high even when room is
  // smaller. With room 200: wanted 60 gives 60, wanted 300 gives 200, and wanted 20 gives 28.
  const int height = std::clamp(wanted, kAttrStatusHeight, std::max(kAttrStatusHeight, room));
  pnlAttrStatus_->setGeometry(kBevel, bottom - height, width, height);
}

// The window side of the texture list dump: the START button and the progress lines. The run
// itself goes on in a TextureDumpJob; its lines are laid out by DumpProgress.
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "DumpProgress.h"
#include "MissingCharacter.h"
#include "PathText.h"
#include "RawTextEdit.h"
#include "TextureDumpJob.h"
#include "WindowMessages.h"
#include "fOGF.h"
#include "model_editor/core/DumpTexts.h"
#include "model_editor/core/ReadablePath.h"
#include "platform/paths.h"

int TForm1::DumpLine(const messages::Message& message, int index) {
  return WriteDumpLine(tavrin::WindowText(message), index);
}

int TForm1::WriteDumpLine(const std::string& text, int index) {
  QTextDocument* document = mDumpLog_->document();
  if (index == 0) {
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    if (dumpLineCount_ > 0) cursor.insertBlock();
    cursor.insertText(QString::fromStdString(text));
    index = dumpLineCount_++;
  } else {
    QTextCursor cursor(document->findBlockByNumber(index));
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(QString::fromStdString(text));
  }
  mDumpLog_->verticalScrollBar()->setValue(0);
  return index;
}

void TForm1::pngbDumpClick() {
  if (dumpJob_->Running()) return;
  mDumpLog_->clear();
  dumpLineCount_ = 0;
  if (dumpDir_.empty()) {
    DumpLine(messages::Message(dump_texts::kNoFolder), 0);
    return;
  }
  // The prefix goes into the list in the game's code page; a character it lacks would be
  // written as '?', so nothing is written at all.
  Cp1251Encoding prefix = cbTextures_->isChecked() ? eTextures_->rawText() : Cp1251Encoding{};
  if (!prefix.Complete()) {
    const messages::Message message(
        tavrin::kListNotWritten,
        tavrin::WindowText(MissingCharacterMessage("Путь к текстурам", prefix)));
    DumpLine(message, 0);
    ShowStatus(false, message);
    return;
  }

  // The folder is taken once, for the walk and for the list file alike.
  DumpOptions options;
  options.dumpDir = dumpDir_;
  // The list file holds the names in the game's code page, the typed prefix included.
  options.prefix = std::move(prefix.bytes);
  options.extras = cbBumps_->isChecked();
  options.outputPath = platform::JoinPath(dumpDir_, dump_texts::kListFileName);
  options.readAhead = true;

  dumpProgress_ = std::make_unique<DumpProgress>(
      [this](const std::string& text, int index) { return WriteDumpLine(text, index); });
  dumpProgress_->Begin(DumpDir_.toStdString());
  pngbDump_->setEnabled(false);
  dumpJob_->Start(options);
}

void TForm1::ConnectDumpJob() {
  connect(dumpJob_, &TextureDumpJob::progressed, this, [this] {
    dumpProgress_->ShowCounts(dumpJob_->Found(), dumpJob_->Read(), dumpJob_->Errors());
  });
  connect(dumpJob_, &TextureDumpJob::walkDone, this,
          [this](int found) { dumpProgress_->WalkDone(found); });
  connect(dumpJob_, &TextureDumpJob::failed, this,
          [this](int errors, const std::string& path, const messages::Messages& problems) {
            dumpProgress_->Error(errors, ReadablePath(path), problems);
          });
  connect(dumpJob_, &TextureDumpJob::finished, this, [this](const DumpResult& result) {
    const std::string last = dumpProgress_->Finish(result, ReadablePath(result.outputPath));
    dumpProgress_.reset();
    pngbDump_->setEnabled(true);
    if (result.stopped || result.failure) ShowStatus(false, last);
    emit dumpFinished();
    ActAfterDump();
  });
}

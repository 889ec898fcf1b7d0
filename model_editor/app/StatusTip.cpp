#include "StatusTip.h"

#include <QTextDocument>

namespace {

// Where a line may break inside a word: after a path separator or a joining mark, and in any
// run long enough to be wider than a tooltip (a long file name).
constexpr int kLongestRun = 40;

bool BreaksAfter(QChar c) { return c == u'/' || c == u'\\' || c == u'_' || c == u'-' || c == u'.'; }

}  // namespace

QString WrappingTip(const QString& plain) {
  QString text;
  int run = 0;
  for (const QChar c : plain) {
    if (c == u'\r') continue;
    text += c;
    run = c.isSpace() ? 0 : run + 1;
    if (run > 0 && (BreaksAfter(c) || run >= kLongestRun)) {
      text += QChar(0x200B);  // a zero-width space: a place to break
      run = 0;
    }
  }
  return Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}

/*
 * Builds the About box text as lines joined with newlines: the title, the version from
 * window_texts, then an acknowledgements section set off by rules of underscores.
 */
#include "about_text.h"

#include <QStringList>

#include "window_texts.h"

QString AboutText() {
  // The rule is 34 underscores and the indent 8 spaces; each empty QString in the list becomes a
  // blank line.
  const QString rule(34, QLatin1Char('_'));
  const QString indent(8, QLatin1Char(' '));
  const QStringList lines = {
      QStringLiteral("Ogg Vorbis Pondrel"),
      QStringLiteral("for S.T.A.L.K.E.R. SoC/CS/CoP"),
      QString(),
      QStringLiteral("Version ") + kVersion,
      QString(),
      QStringLiteral("Made for the game's modding community."),
      QStringLiteral("Free to use and share."),
      rule,
      QString(),
      QStringLiteral("   Acknowledgements with great thanks:"),
      rule,
      QString(),
      QStringLiteral("    Public domain CRC-32 implementation:"),
      indent + QStringLiteral("the Ogg bitstream format specification"),
      QString(),
      QStringLiteral("    Reference material sources:"),
      indent + QStringLiteral("the Ogg bitstream format specification"),
      indent + QStringLiteral("the Vorbis I specification"),
      indent + QStringLiteral("the game's sound record documentation (comment structure)"),
      indent + QStringLiteral("the Vorbis I specification, comment header (Ogg Vorbis specs)"),
  };
  // join puts a newline only between lines, so the text ends without one.
  return lines.join(QLatin1Char('\n'));
}

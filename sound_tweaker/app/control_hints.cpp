/*
 * A single table maps each control's object name to its hint text and to whether it shows a
 * tooltip. SplitHint divides a hint into its tooltip and status-bar parts for ApplyHints.
 */
#include "control_hints.h"

const std::vector<ControlHint>& WindowHints() {
  // A function-local static is built once, on first call, and the returned reference stays valid
  // for the rest of the run.
  static const std::vector<ControlHint> hints = {
      {"btnSelectDirectory", "Shift-click to open Explorer", true},
      {"cbxRenameOriginals",
       "Make backups when saving|When a changed file is saved, the original can be renamed "
       "with .bak extension",
       true},
      {"pnlCurrentDir",
       "|Click for Open dialog, Shift-click to explore this dir, Ctrl-click to refresh list", true},
      {"pnlFileName", "Click to play valid Ogg sounds with your registered player", false},
      {"cmbInfo", "Read-only details about the sound", true},
      {"cmbGameType",
       "Determines how AI will react|Determines how AI will react if they hear the sound.", true},
      {"txtBaseValue", "0.0 to 2.0, typically 1.0", true},
      {"txtMinDist",
       "Full volume up to here|You will still hear the sound at full volume up to this distance.",
       true},
      {"txtMaxDist",
       "Still hear sound up to here|You will still be able to hear the sound up to this distance.",
       true},
      {"txtMaxAIDist",
       "AI will react up to this distance|Up to this distance, AI will \"hear\" the sound for "
       "certain sound types.",
       true},
      {"btnApply", "Shift-click for Save as...", true},
      {"btnRevert", "Restore original file attributes", true},
      {"btnCopy", "Make a copy of these attributes", true},
      {"btnPaste", "Use previously-copied attributes", true},
  };
  return hints;
}

// Splits at the first bar only; any later bars stay in the status part. For example, "Full volume
// up to here|You will…" gives that short tooltip and the long status text. "|Click…" gives an
// empty tooltip. A hint with no bar is used for both parts.
SplitHintText SplitHint(const QString& hint) {
  const qsizetype bar = hint.indexOf(QLatin1Char('|'));
  if (bar < 0) return {hint, hint};
  return {hint.left(bar), hint.mid(bar + 1)};
}

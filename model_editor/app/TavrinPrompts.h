#pragma once
// The modal dialogs of the window, behind one interface so tests can answer them.
#include <QString>

class QWidget;

class TavrinPrompts {
 public:
  virtual ~TavrinPrompts() = default;
  // The chosen model file, or an empty string when the user cancelled.
  virtual QString openModelFile(QWidget* owner, const QString& filter,
                                const QString& initialDir) = 0;
  // The chosen folder, or an empty string when the user cancelled.
  virtual QString pickDumpFolder(QWidget* owner, const QString& title) = 0;
};

// The real dialogs of the toolkit.
class QtTavrinPrompts : public TavrinPrompts {
 public:
  QString openModelFile(QWidget* owner, const QString& filter, const QString& initialDir) override;
  QString pickDumpFolder(QWidget* owner, const QString& title) override;
};

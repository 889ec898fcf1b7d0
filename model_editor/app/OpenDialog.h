#pragma once
// The settings of the window's open-file dialog; showing it goes through TavrinPrompts.
#include <QObject>
#include <QString>
#include <string>

class TavrinPrompts;
class QWidget;

class TOpenDialog : public QObject {
  Q_OBJECT

 public:
  TOpenDialog(TavrinPrompts& prompts, QObject* parent) : QObject(parent), prompts_(prompts) {}

  QString Filter;          // one entry: "description|pattern"
  std::string InitialDir;  // path bytes; empty until the first use fills it
  std::string FileName;    // the confirmed file, as path bytes

  // Shows the dialog; true with FileName set when the user confirmed a file.
  bool Execute(QWidget* owner);

 private:
  TavrinPrompts& prompts_;
};

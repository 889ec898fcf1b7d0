#pragma once
// "Свойства модели": the model's user data, motion references and LOD reference for editing,
// and its bones as a read-only tree (each bone under its parent). OK gives the values back as
// Windows-1251 bytes; a value with a character the code page lacks, or one its chunk cannot
// hold, is named in the dialog and OK does not close it.
#include <QDialog>
#include <QStringList>
#include <string>
#include <vector>

#include "model_editor/core/OGFProperties.h"

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class RawTextEdit;

class TPropertiesDialog : public QDialog {
  Q_OBJECT

 public:
  TPropertiesDialog(const ROgfProperties& properties, QWidget* parent = nullptr);

  QPlainTextEdit* mUserData() const { return mUserData_; }
  QListWidget* lstMotionRefs() const { return lstMotionRefs_; }
  QPushButton* btnAddRef() const { return btnAddRef_; }
  QPushButton* btnRemoveRef() const { return btnRemoveRef_; }
  QPushButton* btnRefUp() const { return btnRefUp_; }
  QPushButton* btnRefDown() const { return btnRefDown_; }
  RawTextEdit* eLodRef() const { return eLodRef_; }
  QTreeWidget* tvBones() const { return tvBones_; }
  QLabel* lProblem() const { return lProblem_; }
  QPushButton* btnOK() const { return btnOK_; }

  // The values accepted with OK.
  const std::string& UserData() const { return userData_; }
  const std::vector<std::string>& MotionRefs() const { return motionRefs_; }
  const std::string& LodReference() const { return lodReference_; }

  void accept() override;

 private:
  void AddRef();
  void MoveRef(int step);
  bool Collect();
  QStringList RefTexts() const;
  void FillBones(const std::vector<ROgfBone>& bones);

  QPlainTextEdit* mUserData_;
  QListWidget* lstMotionRefs_;
  QPushButton* btnAddRef_;
  QPushButton* btnRemoveRef_;
  QPushButton* btnRefUp_;
  QPushButton* btnRefDown_;
  RawTextEdit* eLodRef_;
  QTreeWidget* tvBones_;
  QLabel* lProblem_;
  QPushButton* btnOK_;

  std::string originalUserData_;
  QString shownUserData_;
  std::vector<std::string> originalRefs_;
  QStringList shownRefs_;
  std::string originalLod_;
  std::string userData_;
  std::vector<std::string> motionRefs_;
  std::string lodReference_;
};

#pragma once
// "Вид модели" (F6 in edit mode): the open model drawn with its textures by the one renderer,
// turned with the mouse and the arrow keys, zoomed with the wheel and +/−, framed whole with
// Home, drawn as edges with W and child by child with 0–9 (dds[N]) or the panel. Names typed in the main
// window's fields show at once; the status line names each texture that gave no picture.
#include <QImage>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ModelViewRenderJob.h"
#include "model_editor/core/ModelScene.h"
#include "model_editor/view/RenderOptions.h"
#include "model_editor/view/TextureLookup.h"
#include "model_editor/view/ViewCamera.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace tavrin {

class ModelViewCanvas;

class ModelViewWindow : public QWidget {
  Q_OBJECT

 public:
  explicit ModelViewWindow(QWidget* parent = nullptr);
  ~ModelViewWindow() override;

  // The model at `path` (the file system's bytes): its scene read anew, its textures looked for
  // beside its "meshes" folder unless a folder was typed, the view framed whole.
  void OpenModel(const std::string& path);
  // The names in the main window's fields, child by child (Windows-1251 bytes).
  void SetTypedNames(std::map<std::size_t, std::string> textures,
                     std::map<std::size_t, std::string> shaders);

  const ViewCamera& Camera() const { return camera_; }
  const RenderOptions& Options() const { return options_; }
  const TextureFolders& Folders() const { return folders_; }
  const ModelScene& Scene() const { return *scene_; }
  // The newest frame shown, and the status line's text.
  const QImage& Frame() const { return frame_; }
  QString StatusText() const;
  QCheckBox* WireframeBox() const { return wireframe_; }
  const std::vector<QCheckBox*>& ChildBoxes() const { return childBoxes_; }
  QLineEdit* ModTexturesEdit() const { return modTextures_; }
  QLineEdit* GameTexturesEdit() const { return gameTextures_; }
  // Whether a frame asked for is still being drawn.
  bool Drawing() const { return shownSerial_ != requestedSerial_; }

  void Turn(float yawDegrees, float pitchDegrees);
  void Zoom(float factor);
  void FrameWholeModel();
  void ToggleChild(std::size_t child);

 signals:
  // A frame asked for has been drawn and is shown.
  void frameShown();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  friend class ModelViewCanvas;
  void BuildChildBoxes();
  void RequestFrame();
  void ShowFrame(const QImage& image, const QString& missing, quint64 serial);
  void FoldersEdited();

  std::shared_ptr<const ModelScene> scene_;
  QString readProblem_;  // why the model gave no scene, or empty
  QString missing_;
  ViewCamera camera_;
  RenderOptions options_;
  TextureFolders folders_;
  bool modFolderTyped_ = false;
  QImage frame_;
  quint64 requestedSerial_ = 0;
  quint64 shownSerial_ = 0;
  ModelViewRenderJob* job_;
  ModelViewCanvas* canvas_;
  QCheckBox* wireframe_;
  QLineEdit* modTextures_;
  QLineEdit* gameTextures_;
  QLabel* status_;
  QVBoxLayout* childPanel_;
  std::vector<QCheckBox*> childBoxes_;
};

}  // namespace tavrin

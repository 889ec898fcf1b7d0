#pragma once
// The model view's pictures, made on a thread of their own so that turning the model never
// holds up the window: the textures a frame names are read there too. Only the newest request
// is drawn; requests made while a frame is drawn replace one another.
#include <QImage>
#include <QObject>
#include <QString>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "model_editor/core/ModelScene.h"
#include "model_editor/view/RenderOptions.h"
#include "model_editor/view/TextureLookup.h"
#include "model_editor/view/ViewCamera.h"

namespace tavrin {

struct ModelViewFrame {
  std::shared_ptr<const ModelScene> scene;
  TextureFolders folders;
  ViewCamera camera;
  RenderOptions options;
  int width = 0;
  int height = 0;
  quint64 serial = 0;
};

class ModelViewRenderJob : public QObject {
  Q_OBJECT

 public:
  explicit ModelViewRenderJob(QObject* parent = nullptr);
  ~ModelViewRenderJob() override;

  void Request(ModelViewFrame frame);

 signals:
  // On the window's thread. `missing` names each texture that gave no picture, as the status
  // line shows it; empty when all were found.
  void rendered(const QImage& image, const QString& missing, quint64 serial);

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::optional<ModelViewFrame> pending_;
  bool stopping_ = false;
  // Touched by the drawing thread only.
  TextureSet textures_;
  TextureFolders texturesFrom_;
  std::thread thread_;
};

}  // namespace tavrin

/*
 * Every input to the model view changes the camera, the options or the texture folders, and then
 * calls RequestFrame. RequestFrame hands a copy of that state, with a new serial, to the render
 * job. ShowFrame takes each finished image, sets the status line and emits frameShown once the
 * newest serial arrives. OpenModel resets the overrides and the camera. BuildChildBoxes keeps one
 * check box per child index in step with the scene and the typed names.
 */
#include "ModelViewWindow.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>
#include <algorithm>
#include <set>

#include "ModelViewTexts.h"
#include "model_editor/core/Cp1251.h"
#include "model_editor/core/ModelSceneReader.h"
#include "qt_support/qt_paths.h"

namespace tavrin {
namespace {

// Key steps turn 15 degrees, and dragging turns half a degree per pixel, so 30 pixels of drag
// equal one key step.
constexpr float kTurnStepDegrees = 15;
constexpr float kDragDegreesPerPixel = 0.5f;
constexpr float kZoomStep = 1.25f;
constexpr float kSteepestPitch = 89;

QString Text(const messages::Message& message) {
  return QString::fromStdString(messages::Render(message, messages::Language::kRussian));
}

QString Text(const messages::MessageForm& form) { return Text(messages::Message(form)); }

}  // namespace

// The picture: drawn from the newest frame, turned by dragging, zoomed by the wheel; it takes
// the keyboard so that the view's keys work wherever the mouse has been.
class ModelViewCanvas : public QWidget {
 public:
  explicit ModelViewCanvas(ModelViewWindow* view) : QWidget(view), view_(view) {
    setObjectName(QStringLiteral("ModelViewCanvas"));
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(320, 240);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(64, 68, 76));
    const QImage& frame = view_->Frame();
    // Until the first frame arrives only the background shows. The image is drawn at its own size
    // from the top left, so after a resize the old frame stays until the new one comes.
    if (!frame.isNull()) painter.drawImage(QPoint(0, 0), frame);
  }
  // The frame's size is taken from the canvas, so a new size needs a new frame.
  void resizeEvent(QResizeEvent*) override { view_->RequestFrame(); }
  // Each move measures from the last point, so a drag turns by the sum of its small moves.
  void mousePressEvent(QMouseEvent* event) override { lastDrag_ = event->position().toPoint(); }
  void mouseMoveEvent(QMouseEvent* event) override {
    if (!(event->buttons() & Qt::LeftButton)) return;
    const QPoint at = event->position().toPoint();
    const QPoint moved = at - lastDrag_;
    lastDrag_ = at;
    view_->Turn(static_cast<float>(moved.x()) * kDragDegreesPerPixel,
                static_cast<float>(moved.y()) * kDragDegreesPerPixel);
  }
  void wheelEvent(QWheelEvent* event) override {
    // angleDelta gives 120 per standard notch. A partial delta under 120 makes zero notches and is
    // ignored, and several notches still zoom by only one step.
    const int notches = event->angleDelta().y() / 120;
    if (notches == 0) return;
    view_->Zoom(notches > 0 ? kZoomStep : 1 / kZoomStep);
  }
  // Keys pressed on the canvas go to the window's protected handler, which the friend declaration
  // allows.
  void keyPressEvent(QKeyEvent* event) override { view_->keyPressEvent(event); }

 private:
  ModelViewWindow* view_;
  QPoint lastDrag_;
};

// The empty scene lets frames render before any model is opened; the job is a child of the window
// and is deleted with it.
ModelViewWindow::ModelViewWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), scene_(std::make_shared<const ModelScene>()),
      job_(new ModelViewRenderJob(this)) {
  setObjectName(QStringLiteral("ModelView"));
  setWindowTitle(Text(kModelViewTitle));
  setAttribute(Qt::WA_DeleteOnClose);

  canvas_ = new ModelViewCanvas(this);
  wireframe_ = new QCheckBox(Text(kModelViewWireframe), this);
  wireframe_->setObjectName(QStringLiteral("ModelViewWireframe"));
  // The check box and the panel refuse focus so that the view's keys stay with the canvas.
  wireframe_->setFocusPolicy(Qt::NoFocus);
  connect(wireframe_, &QCheckBox::toggled, this, [this](bool on) {
    options_.wireframe = on;
    RequestFrame();
  });

  auto* childList = new QWidget;
  childPanel_ = new QVBoxLayout(childList);
  childPanel_->addStretch();
  auto* childScroll = new QScrollArea(this);
  childScroll->setWidget(childList);
  childScroll->setWidgetResizable(true);
  childScroll->setFocusPolicy(Qt::NoFocus);
  childScroll->setMinimumWidth(220);

  auto* panel = new QVBoxLayout;
  panel->addWidget(wireframe_);
  panel->addWidget(childScroll, 1);

  auto* top = new QHBoxLayout;
  top->addWidget(canvas_, 1);
  top->addLayout(panel);

  modTextures_ = new QLineEdit(this);
  modTextures_->setObjectName(QStringLiteral("ModelViewModTextures"));
  gameTextures_ = new QLineEdit(this);
  gameTextures_->setObjectName(QStringLiteral("ModelViewGameTextures"));
  connect(modTextures_, &QLineEdit::editingFinished, this, [this] {
    // Once the mod folder has been edited by hand, OpenModel no longer replaces it with the folder
    // beside the model.
    modFolderTyped_ = true;
    FoldersEdited();
  });
  connect(gameTextures_, &QLineEdit::editingFinished, this, [this] { FoldersEdited(); });
  auto* folders = new QFormLayout;
  folders->addRow(Text(kModelViewModTextures), modTextures_);
  folders->addRow(Text(kModelViewGameTextures), gameTextures_);

  auto* keys = new QLabel(Text(kModelViewKeys), this);
  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("ModelViewStatus"));
  status_->setWordWrap(true);
  status_->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top, 1);
  layout->addLayout(folders);
  layout->addWidget(keys);
  layout->addWidget(status_);
  resize(900, 680);
  canvas_->setFocus();

  // rendered arrives through a queued call on this object's thread, so ShowFrame runs on the
  // window's thread.
  connect(job_, &ModelViewRenderJob::rendered, this, &ModelViewWindow::ShowFrame);
}

ModelViewWindow::~ModelViewWindow() = default;

void ModelViewWindow::OpenModel(const std::string& path) {
  ModelSceneResult read = ReadModelSceneFile(path);
  readProblem_.clear();
  if (!read.Ok()) {
    // Problems are joined with '; ' into one text, which takes the status line while it is not
    // empty.
    for (const messages::Message& problem : read.problems)
      readProblem_ += (readProblem_.isEmpty() ? QString() : QStringLiteral("; ")) + Text(problem);
  }
  scene_ = std::make_shared<const ModelScene>(std::move(read.scene));
  if (!modFolderTyped_) {
    folders_.mod = TexturesFolderFor(path);
    modTextures_->setText(qt_support::QStringFromPath(folders_.mod));
  }
  // The overrides and hidden children are keyed by child number, so they are cleared for the new
  // model.
  options_.hiddenChildren.clear();
  options_.textureOverrides.clear();
  options_.shaderOverrides.clear();
  BuildChildBoxes();
  camera_ = ViewCamera{};
  RequestFrame();
}

void ModelViewWindow::SetTypedNames(std::map<std::size_t, std::string> textures,
                                    std::map<std::size_t, std::string> shaders) {
  // When the names are unchanged, both the rebuild of the boxes and a new frame are skipped.
  if (options_.textureOverrides == textures && options_.shaderOverrides == shaders) return;
  options_.textureOverrides = std::move(textures);
  options_.shaderOverrides = std::move(shaders);
  BuildChildBoxes();
  RequestFrame();
}

QString ModelViewWindow::StatusText() const { return status_->text(); }

void ModelViewWindow::Turn(float yawDegrees, float pitchDegrees) {
  // remainder keeps the yaw within ±180: 170 plus 15 gives 185, which becomes −175.
  camera_.yawDegrees = std::remainder(camera_.yawDegrees + yawDegrees, 360.0f);
  camera_.pitchDegrees =
      std::clamp(camera_.pitchDegrees + pitchDegrees, -kSteepestPitch, kSteepestPitch);
  RequestFrame();
}

void ModelViewWindow::Zoom(float factor) {
  // Zoom stays between 0.05 and 50; at a limit a further step is clamped, yet a frame is still
  // requested.
  camera_.zoom = std::clamp(camera_.zoom * factor, 0.05f, 50.0f);
  RequestFrame();
}

void ModelViewWindow::FrameWholeModel() {
  camera_ = ViewCamera{};
  RequestFrame();
}

void ModelViewWindow::ToggleChild(std::size_t child) {
  for (QCheckBox* box : childBoxes_) {
    // Toggling the box runs its toggled handler, so the hidden set and the frame follow it; a
    // number that has no box does nothing.
    if (box->property("child").toULongLong() == child) box->toggle();
  }
}

void ModelViewWindow::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  switch (key) {
    case Qt::Key_Left:
      Turn(-kTurnStepDegrees, 0);
      return;
    case Qt::Key_Right:
      Turn(kTurnStepDegrees, 0);
      return;
    case Qt::Key_Up:
      Turn(0, kTurnStepDegrees);
      return;
    case Qt::Key_Down:
      Turn(0, -kTurnStepDegrees);
      return;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
      Zoom(kZoomStep);
      return;
    case Qt::Key_Minus:
      Zoom(1 / kZoomStep);
      return;
    case Qt::Key_Home:
      FrameWholeModel();
      return;
    case Qt::Key_W:
      wireframe_->toggle();
      return;
    case Qt::Key_Escape:
      close();
      return;
    default:
      break;
  }
  if (key >= Qt::Key_0 && key <= Qt::Key_9) {
    ToggleChild(static_cast<std::size_t>(key - Qt::Key_0));
    return;
  }
  QWidget::keyPressEvent(event);
}

void ModelViewWindow::BuildChildBoxes() {
  std::map<std::size_t, const SceneMesh*> children;
  // The map orders children by index, and emplace keeps the first mesh when several share one
  // child.
  for (const SceneMesh& mesh : scene_->meshes) children.emplace(mesh.childIndex, &mesh);
  // When the child indices are the same and in the same order, the boxes are kept with their
  // checked states; otherwise they are all rebuilt, checked.
  const bool same = childBoxes_.size() == children.size() &&
                    std::equal(childBoxes_.begin(), childBoxes_.end(), children.begin(),
                               [](QCheckBox* box, const auto& child) {
                                 return box->property("child").toULongLong() == child.first;
                               });
  if (!same) {
    for (QCheckBox* box : childBoxes_) delete box;
    childBoxes_.clear();
    for (const auto& [child, mesh] : children) {
      auto* box = new QCheckBox;
      box->setProperty("child", QVariant::fromValue<qulonglong>(child));
      box->setChecked(true);
      box->setFocusPolicy(Qt::NoFocus);
      const std::size_t number = child;
      connect(box, &QCheckBox::toggled, this, [this, number](bool shown) {
        if (shown) {
          options_.hiddenChildren.erase(number);
        } else {
          options_.hiddenChildren.insert(number);
        }
        RequestFrame();
      });
      // count() - 1 is the place of the stretch, so the boxes go above it in index order.
      childPanel_->insertWidget(childPanel_->count() - 1, box);
      childBoxes_.push_back(box);
    }
  }
  // Labels are refreshed on every call, from a typed name where one exists, converted from
  // Windows-1251 for Qt.
  for (QCheckBox* box : childBoxes_) {
    const std::size_t child = box->property("child").toULongLong();
    const SceneMesh& mesh = *children.at(child);
    const auto texture = options_.textureOverrides.find(child);
    const auto shader = options_.shaderOverrides.find(child);
    box->setText(Text(messages::Message(
        kModelViewChild, child,
        Cp1251ToUtf8(texture == options_.textureOverrides.end() ? mesh.texture : texture->second),
        Cp1251ToUtf8(shader == options_.shaderOverrides.end() ? mesh.shader : shader->second))));
  }
}

void ModelViewWindow::RequestFrame() {
  ModelViewFrame frame;
  frame.scene = scene_;
  frame.folders = folders_;
  frame.camera = camera_;
  frame.options = options_;
  // A canvas not yet laid out may have zero size, so at least 1 by 1 is asked for.
  frame.width = std::max(canvas_->width(), 1);
  frame.height = std::max(canvas_->height(), 1);
  // Each request gets the next serial; Drawing compares it with the serial last shown.
  frame.serial = ++requestedSerial_;
  job_->Request(std::move(frame));
}

void ModelViewWindow::ShowFrame(const QImage& image, const QString& missing, quint64 serial) {
  frame_ = image;
  shownSerial_ = serial;
  missing_ = missing;
  // A read problem takes the status line in place of the texture report.
  if (!readProblem_.isEmpty()) {
    status_->setText(readProblem_);
  } else {
    status_->setText(missing_.isEmpty() ? Text(kModelViewAllTextures) : missing_);
  }
  canvas_->update();
  // Older frames are still shown as they arrive, but only the newest request emits frameShown.
  if (!Drawing()) emit frameShown();
}

void ModelViewWindow::FoldersEdited() {
  folders_.mod = qt_support::PathFromQString(modTextures_->text());
  folders_.base = qt_support::PathFromQString(gameTextures_->text());
  RequestFrame();
}

}  // namespace tavrin

/*
 * Draws a model into a fresh RGBA picture. MakeTransform centres the view on the bounds of the
 * finite vertices and sets the distance, rotation and scale from the camera. Each shown mesh then
 * has its vertices projected once, and each index triple is drawn as three clipped lines or filled
 * with a depth test. Depth is kept per pixel as 1/depth, so larger is nearer and 0 is empty.
 * Wireframe keeps no depth buffer, and its lines simply overwrite in mesh order.
 */
#include "ModelRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "byte_utils/ascii_case.h"

namespace tavrin {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kFieldOfViewDegrees = 40;
// The game's alpha test keeps a texel whose alpha reaches 200 of 255.
constexpr int kAlphaReference = 200;
// Light from the viewer: what a surface seen edge-on still gets, the rest in proportion to how
// squarely it faces the viewer.
constexpr float kAmbient = 0.3f;
constexpr std::uint8_t kBackground[3] = {64, 68, 76};
constexpr std::uint8_t kWireColour[3] = {220, 230, 240};
constexpr std::uint8_t kPlaceholderLight[3] = {255, 0, 255};
constexpr std::uint8_t kPlaceholderDark[3] = {90, 0, 90};
constexpr int kPlaceholderSquare = 8;  // pixels

// The view rotates by yaw, then pitch, about the bounds centre, with the eye `distance` back along
// the view axis.
struct Transform {
  float centre[3];
  float yawCos, yawSin, pitchCos, pitchSin;
  float distance;     // from the eye to the centre
  float scale;        // pixels per unit at distance 1
  float halfWidth, halfHeight;
};

// u and v are stored divided by depth, so they can be interpolated linearly on screen and divided
// by the interpolated 1/depth to get perspective-correct coordinates. `valid` stays false for
// non-finite positions and for points at or behind the eye.
struct ScreenVertex {
  double x = 0, y = 0;  // pixels, y down
  float inverseDepth = 0;
  float uOverDepth = 0, vOverDepth = 0;
  float light = 1;
  bool valid = false;
};

// `nearness` is indexed like the pixels, row by row. It is empty in wireframe, where FillTriangle
// is never called.
struct Frame {
  RgbaImage& image;
  std::vector<float> nearness;  // 1/depth of what each pixel shows; 0 for nothing
};

struct Surface {
  const RgbaImage* texture = nullptr;  // null: the placeholder
  bool alphaTest = false;
};

bool Finite(const Vector3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Yaw turns in the x-z plane about the vertical axis; pitch then turns the result in the y-z
// plane.
void Rotate(const Transform& t, float x, float y, float z, float out[3]) {
  const float x1 = x * t.yawCos + z * t.yawSin;
  const float z1 = -x * t.yawSin + z * t.yawCos;
  out[0] = x1;
  out[1] = y * t.pitchCos + z1 * t.pitchSin;
  out[2] = -y * t.pitchSin + z1 * t.pitchCos;
}

ScreenVertex Project(const Transform& t, const SceneVertex& vertex) {
  ScreenVertex out;
  if (!Finite(vertex.position)) return out;
  float view[3];
  Rotate(t, vertex.position.x - t.centre[0], vertex.position.y - t.centre[1],
         vertex.position.z - t.centre[2], view);
  // The eye sits `distance` before the centre, so this is the depth along the view axis. The
  // negated test also rejects NaN.
  const float depth = view[2] + t.distance;
  if (!(depth > 0)) return out;
  out.inverseDepth = 1.0f / depth;
  out.x = t.halfWidth + static_cast<double>(view[0] * out.inverseDepth * t.scale);
  // Screen y runs downward, hence the minus.
  out.y = t.halfHeight - static_cast<double>(view[1] * out.inverseDepth * t.scale);
  const float u = std::isfinite(vertex.uv.u) ? vertex.uv.u : 0;
  const float v = std::isfinite(vertex.uv.v) ? vertex.uv.v : 0;
  out.uOverDepth = u * out.inverseDepth;
  out.vOverDepth = v * out.inverseDepth;
  float normal[3];
  Rotate(t, vertex.normal.x, vertex.normal.y, vertex.normal.z, normal);
  const float length =
      std::sqrt(normal[0] * normal[0] + normal[1] * normal[1] + normal[2] * normal[2]);
  // Both faces are lit alike: the view draws every triangle, whichever way it is wound.
  const float facing = length > 0 && std::isfinite(length) ? std::fabs(normal[2]) / length : 1.0f;
  // Facing 0 (edge-on) gives 0.3, facing 1 gives 1.0 and facing 0.5 gives 0.65. A zero or
  // non-finite normal is lit fully.
  out.light = kAmbient + (1 - kAmbient) * std::min(facing, 1.0f);
  out.valid = true;
  return out;
}

// The % operator keeps the dividend's sign, so -1 % 4 is -1 and is shifted to 3.
int Wrap(int value, int size) {
  const int r = value % size;
  return r < 0 ? r + size : r;
}

// Bilinear, repeating at the edges as the game's samplers do.
void Sample(const RgbaImage& texture, float u, float v, int rgba[4]) {
  // The half-texel offset puts texel centres on whole coordinates: u = 0.5 / width lands exactly
  // on texel 0.
  const float x = u * static_cast<float>(texture.width) - 0.5f;
  const float y = v * static_cast<float>(texture.height) - 0.5f;
  const float fx = std::floor(x), fy = std::floor(y);
  // Fractions become weights in 1/256 steps; for example, x = 2.25 gives fx = 2 and wx = 64.
  const int wx = static_cast<int>((x - fx) * 256.0f), wy = static_cast<int>((y - fy) * 256.0f);
  // Coordinates beyond any int wrap as one texel: a damaged uv must not overflow.
  const auto texel = [](float f) {
    return f > 1e8f || f < -1e8f ? 0 : static_cast<int>(f);
  };
  const int x0 = Wrap(texel(fx), texture.width), x1 = Wrap(x0 + 1, texture.width);
  const int y0 = Wrap(texel(fy), texture.height), y1 = Wrap(y0 + 1, texture.height);
  const std::size_t w = static_cast<std::size_t>(texture.width);
  const std::uint8_t* p00 = &texture.pixels[(y0 * w + x0) * 4];
  const std::uint8_t* p10 = &texture.pixels[(y0 * w + x1) * 4];
  const std::uint8_t* p01 = &texture.pixels[(y1 * w + x0) * 4];
  const std::uint8_t* p11 = &texture.pixels[(y1 * w + x1) * 4];
  for (int c = 0; c < 4; ++c) {
    const int top = p00[c] * (256 - wx) + p10[c] * wx;
    const int bottom = p01[c] * (256 - wx) + p11[c] * wx;
    // The two weights multiply to at most 65536; adding 32768 rounds before the shift. Four texels
    // of 255 give (255 * 65536 + 32768) >> 16 = 255.
    rgba[c] = (top * (256 - wy) + bottom * wy + 32768) >> 16;
  }
}

void FillTriangle(Frame& frame, const Surface& surface, ScreenVertex a, ScreenVertex b,
                  ScreenVertex c) {
  // Twice the signed area of from, to and the point; its sign tells on which side of the edge the
  // point lies.
  const auto edge = [](const ScreenVertex& from, const ScreenVertex& to, double x, double y) {
    return (to.x - from.x) * (y - from.y) - (to.y - from.y) * (x - from.x);
  };
  double area = edge(a, b, c.x, c.y);
  if (!(std::fabs(area) > 1e-9)) return;  // no area, or not a number
  // Swapping b and c flips the winding, so inside points give non-negative values for all three
  // edges whichever way the triangle was wound.
  if (area < 0) {
    std::swap(b, c);
    area = -area;
  }
  RgbaImage& image = frame.image;
  // The bounding box is clamped to the picture, so the loops never index outside it.
  const double minX = std::max(0.0, std::floor(std::min({a.x, b.x, c.x})));
  const double maxX = std::min(image.width - 1.0, std::ceil(std::max({a.x, b.x, c.x})));
  const double minY = std::max(0.0, std::floor(std::min({a.y, b.y, c.y})));
  const double maxY = std::min(image.height - 1.0, std::ceil(std::max({a.y, b.y, c.y})));
  if (minX > maxX || minY > maxY) return;
  const double inverseArea = 1.0 / area;
  for (int y = static_cast<int>(minY); y <= static_cast<int>(maxY); ++y) {
    const double py = y + 0.5;
    for (int x = static_cast<int>(minX); x <= static_cast<int>(maxX); ++x) {
      const double px = x + 0.5;
      const double wa = edge(b, c, px, py);
      const double wb = edge(c, a, px, py);
      const double wc = edge(a, b, px, py);
      // A pixel centre exactly on an edge gives 0 and counts as inside.
      if (wa < 0 || wb < 0 || wc < 0) continue;
      const float la = static_cast<float>(wa * inverseArea);
      const float lb = static_cast<float>(wb * inverseArea);
      const float lc = static_cast<float>(wc * inverseArea);
      // 1/depth is linear in screen space, so plain barycentric weights interpolate it correctly.
      const float nearness = la * a.inverseDepth + lb * b.inverseDepth + lc * c.inverseDepth;
      const std::size_t at = static_cast<std::size_t>(y) * image.width + x;
      // The buffer starts at 0, so the first positive nearness wins. The strict test keeps an
      // equally near later triangle from overwriting, and NaN never passes.
      if (!(nearness > frame.nearness[at])) continue;
      int rgba[4];
      if (surface.texture) {
        const float u = (la * a.uOverDepth + lb * b.uOverDepth + lc * c.uOverDepth) / nearness;
        const float v = (la * a.vOverDepth + lb * b.vOverDepth + lc * c.vOverDepth) / nearness;
        Sample(*surface.texture, u, v, rgba);
        // A rejected texel leaves both colour and depth untouched, so whatever lies behind still
        // shows through the hole.
        if (surface.alphaTest && rgba[3] < kAlphaReference) continue;
      } else {
        // The checker is laid out in screen pixels, not texture space, so it does not move with
        // the model.
        const bool light = ((x / kPlaceholderSquare) + (y / kPlaceholderSquare)) % 2 == 0;
        const std::uint8_t* colour = light ? kPlaceholderLight : kPlaceholderDark;
        rgba[0] = colour[0];
        rgba[1] = colour[1];
        rgba[2] = colour[2];
      }
      // Light is interpolated linearly on screen, without the perspective division used for u and
      // v.
      const float light = la * a.light + lb * b.light + lc * c.light;
      std::uint8_t* out = &image.pixels[at * 4];
      for (int ch = 0; ch < 3; ++ch) {
        // Texture alpha only feeds the alpha test; it is never blended, and every drawn pixel is
        // opaque.
        const int value = static_cast<int>(static_cast<float>(rgba[ch]) * light + 0.5f);
        out[ch] = static_cast<std::uint8_t>(std::clamp(value, 0, 255));
      }
      out[3] = 255;
      frame.nearness[at] = nearness;
    }
  }
}

// Lines are clipped before drawing, but rounding can still land one step off the picture; such
// points are dropped here.
void PutPixel(RgbaImage& image, int x, int y) {
  if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
  std::uint8_t* out = &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
  out[0] = kWireColour[0];
  out[1] = kWireColour[1];
  out[2] = kWireColour[2];
  out[3] = 255;
}

// A line cut to the picture first, so that a far-off end costs nothing.
void DrawLine(RgbaImage& image, double x0, double y0, double x1, double y1) {
  // Liang-Barsky clipping against the left, right, top and bottom pixel bounds. Each pair narrows
  // the part [t0, t1] of the segment that stays inside. An edge-parallel segment outside a bound
  // is dropped at once.
  double t0 = 0, t1 = 1;
  const double dx = x1 - x0, dy = y1 - y0;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x0, image.width - 1 - x0, y0, image.height - 1 - y0};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return;
      continue;
    }
    const double r = q[i] / p[i];
    if (p[i] < 0) {
      t0 = std::max(t0, r);
    } else {
      t1 = std::min(t1, r);
    }
  }
  if (t0 > t1) return;
  // After clipping, Bresenham steps from one rounded end to the other, one pixel at a time.
  int ax = static_cast<int>(std::lround(x0 + t0 * dx)), ay = static_cast<int>(std::lround(y0 + t0 * dy));
  const int bx = static_cast<int>(std::lround(x0 + t1 * dx)), by = static_cast<int>(std::lround(y0 + t1 * dy));
  const int sx = ax < bx ? 1 : -1, sy = ay < by ? 1 : -1;
  const int ex = std::abs(bx - ax), ey = -std::abs(by - ay);
  int error = ex + ey;
  for (;;) {
    PutPixel(image, ax, ay);
    if (ax == bx && ay == by) break;
    const int twice = 2 * error;
    if (twice >= ey) {
      error += ey;
      ax += sx;
    }
    if (twice <= ex) {
      error += ex;
      ay += sy;
    }
  }
}

// Non-finite positions are skipped. A scene with none left returns false and leaves low and high
// as given.
bool Bounds(const ModelScene& scene, float low[3], float high[3]) {
  bool any = false;
  for (const SceneMesh& mesh : scene.meshes) {
    for (const SceneVertex& vertex : mesh.vertices) {
      if (!Finite(vertex.position)) continue;
      const float p[3] = {vertex.position.x, vertex.position.y, vertex.position.z};
      for (int i = 0; i < 3; ++i) {
        low[i] = any ? std::min(low[i], p[i]) : p[i];
        high[i] = any ? std::max(high[i], p[i]) : p[i];
      }
      any = true;
    }
  }
  return any;
}

Transform MakeTransform(const ModelScene& scene, const ViewCamera& camera, int width, int height) {
  Transform t{};
  float low[3] = {0, 0, 0}, high[3] = {0, 0, 0};
  // With no usable vertex, low and high stay zero, giving centre 0 and, via the fallback below,
  // radius 1.
  Bounds(scene, low, high);
  double radiusSquared = 0;
  for (int i = 0; i < 3; ++i) {
    // Halving before adding keeps the sum of two huge coordinates from overflowing a float.
    t.centre[i] = low[i] / 2 + high[i] / 2;
    const double half = (static_cast<double>(high[i]) - low[i]) / 2;
    // The radius is half the box diagonal, the smallest sphere about the centre that holds the
    // whole box.
    radiusSquared += half * half;
  }
  float radius = static_cast<float>(std::sqrt(radiusSquared));
  if (!(radius > 0) || !std::isfinite(radius)) radius = 1;
  const float yaw = camera.yawDegrees * kPi / 180;
  const float pitch = camera.pitchDegrees * kPi / 180;
  t.yawCos = std::cos(yaw);
  t.yawSin = std::sin(yaw);
  t.pitchCos = std::cos(pitch);
  t.pitchSin = std::sin(pitch);
  const float halfField = kFieldOfViewDegrees * kPi / 360;
  // Far enough that the bounding sphere just fits; zoom magnifies rather than moving closer,
  // so the eye never enters the model.
  t.distance = radius / std::sin(halfField);
  const float zoom = std::isfinite(camera.zoom) ? std::clamp(camera.zoom, 0.01f, 1000.0f) : 1.0f;
  // Half the shorter side over tan(halfField), times zoom. For example, 400x300 at zoom 1 gives
  // 150 / 0.364, about 412 pixels per unit at distance 1. A non-finite zoom counts as 1, and other
  // values are clamped to 0.01..1000.
  t.scale = static_cast<float>(std::min(width, height)) / 2 / std::tan(halfField) * zoom;
  t.halfWidth = static_cast<float>(width) / 2;
  t.halfHeight = static_cast<float>(height) / 2;
  return t;
}

}  // namespace

// Matches "aref" anywhere in the name, in any ASCII case; a name shorter than four characters
// never matches.
bool IsAlphaTestedShader(std::string_view shader) {
  for (std::size_t at = 0; at + 4 <= shader.size(); ++at) {
    if (byte_utils::EqualIgnoringAsciiCase(shader.substr(at, 4), "aref")) return true;
  }
  return false;
}

RgbaImage RenderModel(const ModelScene& scene, const TextureSet& textures,
                      const ViewCamera& camera, const RenderOptions& options, int width,
                      int height) {
  RgbaImage image;
  if (width <= 0 || height <= 0) return image;
  image.width = width;
  image.height = height;
  const std::size_t pixels = static_cast<std::size_t>(width) * height;
  image.pixels.resize(pixels * 4);
  for (std::size_t i = 0; i < pixels; ++i) {
    image.pixels[i * 4] = kBackground[0];
    image.pixels[i * 4 + 1] = kBackground[1];
    image.pixels[i * 4 + 2] = kBackground[2];
    image.pixels[i * 4 + 3] = 255;
  }
  const Transform transform = MakeTransform(scene, camera, width, height);
  // A depth buffer is made only for filled drawing; wireframe gets an empty one.
  Frame frame{image, std::vector<float>(options.wireframe ? 0 : pixels, 0.0f)};
  std::vector<ScreenVertex> screen;
  for (const SceneMesh& mesh : scene.meshes) {
    if (options.hiddenChildren.count(mesh.childIndex)) continue;
    const auto texture = options.textureOverrides.find(mesh.childIndex);
    const auto shader = options.shaderOverrides.find(mesh.childIndex);
    Surface surface;
    // An override is looked up by child index. A texture that is not found, or is found but empty,
    // falls back to the placeholder.
    surface.texture =
        textures.Find(texture == options.textureOverrides.end() ? mesh.texture : texture->second);
    if (surface.texture && surface.texture->Empty()) surface.texture = nullptr;
    surface.alphaTest = IsAlphaTestedShader(
        shader == options.shaderOverrides.end() ? mesh.shader : shader->second);
    screen.clear();
    // `screen` is reused across meshes; indices refer only to the current mesh's own vertices.
    for (const SceneVertex& vertex : mesh.vertices) screen.push_back(Project(transform, vertex));
    // A trailing group of fewer than three indices is ignored.
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
      const std::uint32_t ia = mesh.indices[i], ib = mesh.indices[i + 1], ic = mesh.indices[i + 2];
      if (ia >= screen.size() || ib >= screen.size() || ic >= screen.size()) continue;
      const ScreenVertex& a = screen[ia];
      const ScreenVertex& b = screen[ib];
      const ScreenVertex& c = screen[ic];
      if (!a.valid || !b.valid || !c.valid) continue;
      if (options.wireframe) {
        DrawLine(image, a.x, a.y, b.x, b.y);
        DrawLine(image, b.x, b.y, c.x, c.y);
        DrawLine(image, c.x, c.y, a.x, a.y);
      } else {
        FillTriangle(frame, surface, a, b, c);
      }
    }
  }
  return image;
}

}  // namespace tavrin

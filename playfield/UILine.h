#pragma once

#include <memory>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/MeshBuilder.h"
#include "util/Vector.h"

namespace Quorlane::UX::Component {

using Quorlane::Libraries::Vector2;

// The thick stroke that joins the wheel's selected letters and runs on to the finger.
// It builds its own mesh: one quad per segment, a semicircular fan at each end and a fan
// (or, when smoothed, one triangle) that closes the outer side of every bend. Its points
// are in its own local frame, which the scene makes coincide with the wheel's.
class UILine final : public Engine::Graphic {
 public:
  // Half the stroke's width, and the radius of its caps and round joints; must be > 0.
  // 14 gives a 28-unit stroke, about a sixth of a letter disc on the 1080 x 1920 canvas.
  float thickness = 14.0f;
  // Triangles per cap and per round joint; 0 gives square ends and open outer corners.
  int lineRoundness = 10;
  // Smooth the points with a chord-length cubic spline before drawing; joints then become
  // single triangles. Off by default: the wheel's straight strokes read better.
  bool cubicSpline = false;
  // Points the smoothing produces; raised for good whenever more points than this arrive.
  int cubicSplinePoints = 30;

  // The points that are drawn, in local coordinates.
  std::vector<Vector2>& LinePoints();

  // Replaces the drawn points, dropping each point equal to the one just before it, and
  // marks the mesh out of date.
  void SetPoints(const std::vector<Vector2>& newPoints);

  std::unique_ptr<Engine::Component> Clone() const override {
    return std::make_unique<UILine>(*this);
  }

 protected:
  void OnPopulateMesh(Engine::MeshBuilder& vh) override;

 private:
  // A fan of lineRoundness triangles of radius thickness about `center`, spanning `angle`
  // degrees centred on `direction`.
  void PopulateCircle(Engine::MeshBuilder& vh, Vector2 center, Vector2 direction,
                      float angle) const;
  // A round joint about `pivot`, aimed at the middle of the gap between the corners.
  void FillGap(Engine::MeshBuilder& vh, Vector2 point1, Vector2 point2, Vector2 pivot,
               float angle) const;
  void AddVertex(Engine::MeshBuilder& vh, Vector2 position) const;

  std::vector<Vector2> linePoints;
  // Buffers of the smoothing, kept because a drag sets new points every frame.
  struct SplineWork {
    std::vector<float> xArray;
    std::vector<float> yArray;
    std::vector<float> xs;
    std::vector<float> ys;
  };
  SplineWork splineWork;
};

}  // namespace Quorlane::UX::Component

#pragma once
// Where the model is seen from. At zoom 1 the whole model fills the picture (its bounding
// sphere touches the nearer edges); the model turns about its own centre.
namespace tavrin {

struct ViewCamera {
  float yawDegrees = 30;    // turn about the vertical axis
  float pitchDegrees = 20;  // looking down on the model when positive
  float zoom = 1;           // 2 is twice as close
};

}  // namespace tavrin

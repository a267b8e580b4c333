// TAnimationKeys: the key frames of one bone, indexed by frame number 0..frames.
// flags per frame: 1 position, 2 scale, 4 rotation keys present. Plain data; main thread only.
#pragma once

#include <memory>
#include <vector>

class TAnimationKeys {
 public:
  int frames = 0;  // number of the last frame; every array has frames + 1 entries
  std::vector<int> flags{0};
  std::vector<float> px{0}, py{0}, pz{0};
  std::vector<float> sx{0}, sy{0}, sz{0};
  std::vector<float> qw{0}, qx{0}, qy{0}, qz{0};

  std::shared_ptr<TAnimationKeys> Copy() const { return std::make_shared<TAnimationKeys>(*this); }
};

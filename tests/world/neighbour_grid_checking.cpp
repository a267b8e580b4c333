// In the test programs of the world and the libraries above it, built with the grid's check (the
// test run's builds, Debug builds), every search through the neighbour grid first checks the grid
// (world/objects/neighbour_grid.h): an object that code moved during the update walk without
// loosening it fails the test that moved it, with the object named.
#include <gtest/gtest.h>

#include <string>

#include "world/objects/sprite.h"

namespace {

class NeighbourGridChecking : public testing::Environment {
 public:
  void SetUp() override {
    Sprite::neighbours.setChecking([](const std::string& line) { ADD_FAILURE() << line; });
  }
};

const testing::Environment* const checking =
    testing::AddGlobalTestEnvironment(new NeighbourGridChecking);

}  // namespace

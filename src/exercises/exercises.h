// exercises.h: the one table of the twelve exercise units.
#pragma once

#include <memory>

#include "training/exercise_frame_unit.h"

namespace exercises {

/// The unit of exercise 1 to 12, or nullptr for a number outside them.
std::unique_ptr<training::ExerciseUnit> makeExercise(int number, training::ExerciseHost& host);

} // namespace exercises

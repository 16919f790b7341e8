// exercises.cpp: which unit plays which exercise.
#include "exercises/exercises.h"

#include <array>

#include "exercises/ex01_missing_numbers.h"
#include "exercises/ex02_number_comparison.h"
#include "exercises/ex03_number_order.h"
#include "exercises/ex04_face_rules.h"
#include "exercises/ex11_note_sequence.h"
#include "exercises/ex12_falling_shapes.h"

namespace exercises {

namespace {

using Factory = std::unique_ptr<training::ExerciseUnit> (*)(training::ExerciseHost&);

// Every instantiation has the signature of Factory, so its address fits the table of plain
// function pointers below. A unit placed in the table must derive from ExerciseUnit and be
// constructible from the host alone.
template <class Unit> std::unique_ptr<training::ExerciseUnit> make(training::ExerciseHost& host) {
    return std::make_unique<Unit>(host);
}

// A slot's index is the exercise number less one. The null entries hold places 5 to 10, which
// keeps NoteSequence at 11 and FallingShapes at 12.
constexpr std::array<Factory, 12> kUnits{&make<MissingNumbers>,
                                         &make<NumberComparison>,
                                         &make<NumberOrder>,
                                         &make<FaceRules>,
                                         nullptr,
                                         nullptr,
                                         nullptr,
                                         nullptr,
                                         nullptr,
                                         nullptr,
                                         &make<NoteSequence>,
                                         &make<FallingShapes>};

} // namespace

std::unique_ptr<training::ExerciseUnit> makeExercise(int number, training::ExerciseHost& host) {
    // Tested before the subtraction, because operator[] checks no range and 0 would turn into a
    // huge index.
    if (number < 1 || number > static_cast<int>(kUnits.size())) return nullptr;
    const Factory factory = kUnits[static_cast<std::size_t>(number - 1)];
    // A null slot gives nullptr too, so callers must test the result.
    return factory ? factory(host) : nullptr;
}

} // namespace exercises

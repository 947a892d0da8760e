// The undo stack's positions: the done steps, the redo steps a new step
// drops, the clean position that follows saves, and the step limit.
#include <gtest/gtest.h>

#include <string>

#include "document/undo_stack.h"

namespace {

UndoStep Named(const std::string& name) {
  UndoStep step;
  step.name = name;
  return step;
}

TEST(UndoStack, CleanFollowsThePositionAndANewStepDropsTheRedoSteps) {
  UndoStack stack;
  EXPECT_TRUE(stack.IsClean());
  EXPECT_EQ(stack.NextUndo(), nullptr);
  stack.Push(Named("a"));
  stack.Push(Named("b"));
  EXPECT_FALSE(stack.IsClean());
  stack.MarkClean();  // saved after "b"
  stack.StepBack();
  EXPECT_FALSE(stack.IsClean());
  EXPECT_EQ(stack.NextUndo()->name, "a");
  EXPECT_EQ(stack.NextRedo()->name, "b");
  stack.StepForward();
  EXPECT_TRUE(stack.IsClean());

  // Saved at "b", back to "a", then a new step: the saved state is gone for good.
  stack.StepBack();
  stack.Push(Named("c"));
  EXPECT_EQ(stack.NextRedo(), nullptr);
  EXPECT_EQ(stack.Count(), 2u);
  EXPECT_FALSE(stack.IsClean());
  stack.StepBack();
  EXPECT_FALSE(stack.IsClean());  // "a" was never saved

  stack.Clear();
  EXPECT_TRUE(stack.IsClean());
  EXPECT_EQ(stack.Count(), 0u);
}

TEST(UndoStack, BeyondTheLimitTheOldestStepGoesAndWithItTheStateBeforeIt) {
  UndoStack stack;  // clean: the opened file
  for (size_t i = 0; i < UndoStack::kLimit; ++i) stack.Push(Named(std::to_string(i)));
  stack.MarkClean();  // saved after step kLimit - 1
  stack.Push(Named("over"));
  EXPECT_EQ(stack.Count(), UndoStack::kLimit);
  size_t undone = 0;
  for (; stack.NextUndo() != nullptr; stack.StepBack()) ++undone;
  EXPECT_EQ(undone, UndoStack::kLimit);
  EXPECT_EQ(stack.NextRedo()->name, "1");  // step "0" went
  EXPECT_FALSE(stack.IsClean());
  for (size_t i = 0; i + 1 < UndoStack::kLimit; ++i) stack.StepForward();
  EXPECT_TRUE(stack.IsClean());  // the saved state is still reachable

  // The opened state went with step "0": no position is clean any more.
  UndoStack unsaved;
  for (size_t i = 0; i <= UndoStack::kLimit; ++i) unsaved.Push(Named(std::to_string(i)));
  for (; unsaved.NextUndo() != nullptr; unsaved.StepBack()) EXPECT_FALSE(unsaved.IsClean());
  EXPECT_FALSE(unsaved.IsClean());
}

}  // namespace

#pragma once

/// What the main thread's loop needs of the task machinery. Internal to core.
namespace orvessa::detail {

/// Resumes the tasks whose Wait is over, oldest wait first.
void ResumeWaitingTasks();
/// Destroys the frames of all unfinished task coroutines.
void DropSuspendedTasks();

}  // namespace orvessa::detail

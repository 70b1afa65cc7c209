/*
 * Hands scheduling requests from gameplay code to the tools object it owns, which starts the
 * routines and keeps the records. The only state set here directly is the static Instance, filled
 * in on creation, so callers can go through it only after OnCreate has run. On destruction the
 * tools are unbound, which drops their records and stops the tagged routines.
 */
#include "core/timing/UpdateService.h"

#include <utility>

engine::ObjectRef<UpdateService> UpdateService::Instance;

void UpdateService::OnCreate() {
    // An earlier service is not checked for: the latest one created takes over Instance.
    Instance = this;
}

void UpdateService::OnDestroyed() {
    updateServiceTools.Unbind();
}

void UpdateService::ExecuteActionAfterSeconds(float time, Action actionToExecute) {
    updateServiceTools.ExecuteActionAfterSeconds(time, std::move(actionToExecute));
}

void UpdateService::ExecuteActionAfterFrames(int frames, Action actionToExecute) {
    updateServiceTools.ExecuteActionAfterFrames(frames, std::move(actionToExecute));
}

void UpdateService::RepeatActionAfter(float time, Action actionToExecute) {
    updateServiceTools.RepeatActionAfter(time, std::move(actionToExecute));
}

void UpdateService::RepeatActionUntil(Predicate predicate, Action actionToExecute) {
    updateServiceTools.RepeatActionUntil(std::move(predicate), std::move(actionToExecute));
}

void UpdateService::AddActionToUpdate(Action actionToAdd) {
    updateServiceTools.AddActionToUpdate(std::move(actionToAdd));
}

void UpdateService::AddActionToFixedUpdate(Action actionToAdd) {
    updateServiceTools.AddActionToFixedUpdate(std::move(actionToAdd));
}

void UpdateService::AddActionToLateUpdate(Action actionToAdd) {
    updateServiceTools.AddActionToLateUpdate(std::move(actionToAdd));
}

void UpdateService::CancelAction(const Action& action) {
    // The callback serves only as a lookup key here, so it is passed by reference, not moved.
    updateServiceTools.CancelAction(action);
}

void UpdateService::PauseAction(const Action& action) {
    updateServiceTools.PauseAction(action);
}

void UpdateService::ResumeAction(const Action& action) {
    updateServiceTools.ResumeAction(action);
}

void UpdateService::ClearAllActions() {
    updateServiceTools.ClearAllActions();
}

/*
 * Anchors the interface's vtable and lets owners be deleted through it.
 */
#include "core/events/IGameEventSystemManager.h"

IGameEventSystemManager::~IGameEventSystemManager() = default;

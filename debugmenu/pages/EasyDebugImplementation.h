#pragma once

#include "debugmenu/stores/EasyDebugGenericMemoryDataGatherer.h"
#include "engine/scene/Behaviour.h"

// A sample of every kind of debug item on three test pages, each wired to a callback that
// writes what it receives to the error log. Built on its first frame, in developer mode only.
class EasyDebugImplementation : public engine::Behaviour {
public:
    void OnFirstFrame() override;

private:
    void BuildFirstPage();
    void BuildSecondPage();
    void BuildThirdPage();

    // The in-memory strategy of item 8 of the first page; it lives as long as the page.
    EasyDebugGenericMemoryDataGatherer<float> memoryFloats;
};

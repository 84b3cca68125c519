#pragma once

#include "Status/Reporter.h"

#include <cstdint>

// A reporter that shows nothing: the tests' reporters override the calls
// they keep.
class QuietReporter : public dadozur::Reporter {
public:
    void beginStep(const char*, int32_t) override {}
    void setProgress(float, float, float) override {}
    void setProgress(float) override {}
    void endStep() override {}
    void setTaskCount(int32_t) override {}
    void beginTask(int32_t, int32_t) override {}
    void beginJob(int32_t) override {}
    void endJob() override {}
    void endTask() override {}
    void endTasks() override {}
    void beginSection(const char*) override {}
    void endSection() override {}
    void printInt(const char*, int32_t) override {}
    void printDouble(const char*, double) override {}
    void printPercent(const char*, double) override {}
    void printVector3(const char*, double, double, double) override {}
    void printVector4(const char*, float, float, float, float) override {}
};

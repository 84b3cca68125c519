#pragma once

#include "Status/Reporter.h"

#include <cstdint>
#include <string>
#include <vector>

// The light mapper's progress: each phase's progress is warped and put into
// its share of its task, each task's into its share of the whole run, so the
// overall value runs from 0 to 1 once. Task 0 is the preprocessing, task i
// the i-th light group. Every call goes on to the next reporter, the
// weighted fractions in place of the phase's own.
namespace dadozur {

class PhotonMappingReporter : public ChainedReporter {
public:
    struct Task {
        int32_t counts[4] = {0, 0, 0, 0}; // all 0: an empty task
        float weights[8] = {};
        float starts[8] = {};
        float total = 0.0f;
        float start = 0.0f;
        bool empty() const { return !counts[0] && !counts[1] && !counts[2] && !counts[3]; }
    };

    explicit PhotonMappingReporter(Reporter* next = nullptr) : ChainedReporter(next) {}

    // Before a run: no task is current and the list holds only the
    // preprocessing, which always counts as a task with light.
    void reset();
    // The number of tasks with a light that shoots photons.
    int32_t nonEmptyTasks() const;
    std::vector<Task>& tasks() { return m_tasks; }
    // The phase weights from the captured figures (after the preprocessing reported them).
    void computeWeights();
    void nextTask();
    void finish();
    // The index of a phase name; -1 for an unweighted one.
    static int32_t phaseIndex(const char* name);
    // y 1.15^y / 1.15: slow at the start, fast at the end.
    static double warp(double y);
    // The weights of a light-group task before normalisation.
    static void groupWeights(double photons, double samples, double sheetTexels, float weights[8]);

    using ChainedReporter::setProgress;
    void beginStep(const char* caption, int32_t decimals) override;
    void setProgress(float fraction) override;
    void endStep() override;
    // Also keeps the figures the weights are computed from.
    void printInt(const char* label, int32_t value) override;

private:
    std::vector<Task> m_tasks;
    int32_t m_task = -1;
    int32_t m_nonEmpty = 0;
    int32_t m_phase = -1;
    bool m_weighted = false;
    double m_photons = 0, m_samples = 0, m_sheetTexels = 0, m_triangleTexels = 0, m_triangles = 0;
    double m_phaseStart = 0, m_phaseWeight = 1, m_taskStart = 0, m_taskWeight = 1;
};

} // namespace dadozur

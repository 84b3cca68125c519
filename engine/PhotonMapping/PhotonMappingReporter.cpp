#include "PhotonMapping/PhotonMappingReporter.h"

#include <cmath>
#include <cstring>

namespace dadozur {

namespace {
const char* const kPhases[8] = {"analyzing triangles 1", "analyzing triangles 2", "building structure",
                                "shooting photons",      "balancing photon map",  "counting triangles",
                                "processing planes",     "creating textures"};
}

int32_t PhotonMappingReporter::phaseIndex(const char* name)
{
    for (int32_t k = 0; k < 8; ++k)
        if (name && std::strcmp(name, kPhases[k]) == 0)
            return k;
    return -1;
}

double PhotonMappingReporter::warp(double y) { return y * std::pow(1.15, y) / 1.15; }

void PhotonMappingReporter::groupWeights(double n, double s, double q, float w[8])
{
    for (int k = 0; k < 8; ++k)
        w[k] = 0.0f;
    w[3] = static_cast<float>(n * 2.5e-5);
    w[4] = static_cast<float>(n > 0 ? n * std::log(n) * 2.2e-7 : 0.0);
    w[6] = static_cast<float>(s * 3e-5 + n * 6e-6 + q * 1e-5);
    w[7] = static_cast<float>(s * 7.7e-7 + n * 2.5e-7);
}

void PhotonMappingReporter::computeWeights()
{
    double all = 0.0;
    for (size_t i = 1; i < m_tasks.size(); ++i) {
        Task& t = m_tasks[i];
        if (t.empty()) {
            for (float& w : t.weights)
                w = 0.0f;
        } else {
            groupWeights(m_photons, m_samples, m_sheetTexels, t.weights);
        }
        for (float w : t.weights)
            all += w;
    }
    if (!m_tasks.empty()) {
        Task& pre = m_tasks[0];
        for (float& w : pre.weights)
            w = 0.0f;
        pre.weights[0] = static_cast<float>(all / 99 * 0.04);
        pre.weights[1] = static_cast<float>(all / 99 * 0.02);
        pre.weights[2] = static_cast<float>(all / 99 * 0.94);
    }
    double grand = 0.0;
    for (Task& t : m_tasks) {
        double sum = 0.0;
        for (int k = 0; k < 8; ++k) {
            t.starts[k] = static_cast<float>(sum);
            sum += t.weights[k];
        }
        t.total = static_cast<float>(sum);
        if (sum > 0.0)
            for (int k = 0; k < 8; ++k) {
                t.weights[k] = static_cast<float>(t.weights[k] / sum);
                t.starts[k] = static_cast<float>(t.starts[k] / sum);
            }
        t.start = static_cast<float>(grand);
        grand += t.total;
    }
    if (grand > 0.0)
        for (Task& t : m_tasks) {
            t.total = static_cast<float>(t.total / grand);
            t.start = static_cast<float>(t.start / grand);
        }
}

void PhotonMappingReporter::reset()
{
    m_tasks.assign(1, Task());
    m_tasks[0].counts[1] = 1;
    m_tasks[0].weights[0] = 0.04f;
    m_tasks[0].weights[1] = 0.02f;
    m_tasks[0].weights[2] = 0.94f;
    m_task = -1;
    m_nonEmpty = 0;
    m_phase = -1;
    m_weighted = false;
    m_photons = m_samples = m_sheetTexels = m_triangleTexels = m_triangles = 0;
    m_phaseStart = 0;
    m_phaseWeight = 1;
    m_taskStart = 0;
    m_taskWeight = 1;
}

int32_t PhotonMappingReporter::nonEmptyTasks() const
{
    int32_t n = 0;
    for (const Task& t : m_tasks)
        n += t.empty() ? 0 : 1;
    return n;
}

void PhotonMappingReporter::nextTask()
{
    ++m_task;
    const bool group = m_task > 0;
    if (m_task < static_cast<int32_t>(m_tasks.size()) && !m_tasks[static_cast<size_t>(m_task)].empty())
        ++m_nonEmpty;
    beginTask(m_nonEmpty, group ? 5 : 3);
    ChainedReporter::beginStep(group ? "Processing Lightgroup" : "Preprocessing Tasks", 0);
}

void PhotonMappingReporter::finish()
{
    endTask();
    endStep();
}

void PhotonMappingReporter::beginStep(const char* caption, int32_t decimals)
{
    m_phase = phaseIndex(caption);
    const int32_t number = m_phase < 0 ? -1 : (m_task <= 0 ? m_phase : m_phase - 3);
    m_weighted = false;
    if (next() && number >= 0) {
        beginJob(number);
        m_weighted = true;
        if (!m_tasks.empty() && m_task >= 0 && m_task < static_cast<int32_t>(m_tasks.size())) {
            const Task& t = m_tasks[static_cast<size_t>(m_task)];
            m_phaseStart = t.starts[m_phase];
            m_phaseWeight = t.weights[m_phase];
            m_taskStart = t.start;
            m_taskWeight = t.total;
        }
    }
    ChainedReporter::beginStep(caption, decimals);
    setProgress(0.0f);
}

void PhotonMappingReporter::setProgress(float x)
{
    const double a = warp(x);
    const double b = warp(m_phaseStart + m_phaseWeight * a);
    const double c = warp(m_taskStart + m_taskWeight * b);
    setProgress(static_cast<float>(a), static_cast<float>(b), static_cast<float>(c));
}

void PhotonMappingReporter::endStep()
{
    setProgress(1.0f);
    ChainedReporter::endStep();
    if (m_weighted)
        endJob();
    m_weighted = false;
}

void PhotonMappingReporter::printInt(const char* label, int32_t value)
{
    const std::string name = label ? label : "";
    if (name == "number")
        m_triangles = value;
    else if (name == "number of photons")
        m_photons = value;
    else if (name == "photon samples")
        m_samples = value;
    else if (name == "lightmapPixelCountSheet")
        m_sheetTexels = value;
    else if (name == "lightmapPixelCountNoSheet")
        m_triangleTexels = value;
    ChainedReporter::printInt(label, value);
}

} // namespace dadozur

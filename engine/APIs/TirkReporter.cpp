#include "APIs/TirkReporter.h"

#include "APIs/TirkPerContextData.h"
#include "APIs/VlmContext.h"
#include "Status/Exception.h"
#include "Xml/Storable.h"

#include <cstring>
#include <ctime>

namespace dadozur {

namespace {


struct PhaseOfTask {
    const char* name;
    int32_t phase;
};

constexpr PhaseOfTask kPhases[] = {
    {"analyzing triangles 1", 7}, {"analyzing triangles 2", 7}, {"building structure", 4},
    {"shooting photons", 5},      {"balancing photon map", 6},  {"counting triangles", 8},
    {"processing planes", 9},     {"creating textures", 10},
};

} // namespace

TirkReporter::TirkReporter() : SimpleReporter(8, nullptr) {}

int32_t TirkReporter::phaseOf(const char* taskName)
{
    if (!taskName)
        return 0;
    for (const PhaseOfTask& p : kPhases)
        if (std::strcmp(p.name, taskName) == 0)
            return p.phase;
    return 0;
}

void TirkReporter::beginStep(const char* caption, int32_t decimals)
{
    m_record.phase = phaseOf(caption);
    m_record.jobIndex = getJobIndex();
    m_record.jobCount = getJobCount();
    m_record.taskIndex = getTaskIndex();
    m_record.taskCount = getTaskCount();
    SimpleReporter::beginStep(caption, decimals);
    if (m_next)
        m_next->beginStep(caption, decimals);
}

void TirkReporter::setProgress(float step, float job, float task)
{
    SimpleReporter::setProgress(step, job, task);
    if (m_record.phase != 0) {
        m_record.level1 = step;
        m_record.level2 = job;
        m_record.level3 = task;
        if (m_hook && m_hook(m_record) == kProgressCancel) {
            endJob();
            endTask();
            endTasks();
            throw new UserBreakException("APIs/TirkReporter", __LINE__);
        }
    }
    if (m_next)
        m_next->setProgress(step, job, task);
}

// The base turns the fraction into a three-fraction call, which reaches the
// hook and the next reporter; passing the fraction on as well would show it
// twice there.
void TirkReporter::setProgress(float fraction) { SimpleReporter::setProgress(fraction); }

void TirkReporter::endStep()
{
    SimpleReporter::endStep();
    if (m_next)
        m_next->endStep();
}

void TirkReporter::setTaskCount(int32_t count)
{
    m_record.cpuStart[2] = cpuSeconds();
    m_record.wallStart[2] = wallSeconds();
    SimpleReporter::setTaskCount(count);
    if (m_next)
        m_next->setTaskCount(count);
}

void TirkReporter::beginTask(int32_t index, int32_t jobCount)
{
    m_record.cpuStart[1] = cpuSeconds();
    m_record.wallStart[1] = wallSeconds();
    SimpleReporter::beginTask(index, jobCount);
    if (m_next)
        m_next->beginTask(index, jobCount);
}

void TirkReporter::beginJob(int32_t index)
{
    m_record.cpuStart[0] = cpuSeconds();
    m_record.wallStart[0] = wallSeconds();
    SimpleReporter::beginJob(index);
    if (m_next)
        m_next->beginJob(index);
}

void TirkReporter::endJob()
{
    SimpleReporter::endJob();
    m_record.cpuStart[0] = m_record.wallStart[0] = 0;
    if (m_next)
        m_next->endJob();
}

void TirkReporter::endTask()
{
    SimpleReporter::endTask();
    m_record.cpuStart[1] = m_record.wallStart[1] = 0;
    if (m_next)
        m_next->endTask();
}

void TirkReporter::endTasks()
{
    SimpleReporter::endTasks();
    m_record.cpuStart[2] = m_record.wallStart[2] = 0;
    if (m_next)
        m_next->endTasks();
}

void TirkReporter::beginSection(const char* caption)
{
    SimpleReporter::beginSection(caption);
    if (m_next)
        m_next->beginSection(caption);
}

void TirkReporter::endSection()
{
    SimpleReporter::endSection();
    if (m_next)
        m_next->endSection();
}

void TirkReporter::printInt(const char* label, int32_t value)
{
    SimpleReporter::printInt(label, value);
    if (m_next)
        m_next->printInt(label, value);
}

void TirkReporter::printDouble(const char* label, double value)
{
    SimpleReporter::printDouble(label, value);
    if (m_next)
        m_next->printDouble(label, value);
}

void TirkReporter::printPercent(const char* label, double fraction)
{
    SimpleReporter::printPercent(label, fraction);
    if (m_next)
        m_next->printPercent(label, fraction);
}

void TirkReporter::printVector3(const char* label, double x, double y, double z)
{
    SimpleReporter::printVector3(label, x, y, z);
    if (m_next)
        m_next->printVector3(label, x, y, z);
}

void TirkReporter::printVector4(const char* label, float a, float b, float c, float d)
{
    SimpleReporter::printVector4(label, a, b, c, d);
    if (m_next)
        m_next->printVector4(label, a, b, c, d);
}

int TirkReporter::report(SaveContext& context, double x)
{
    if (!context.engineContext)
        return 0;
    VlmContext* vlm = context.engineContext->vlmContext.get();
    const VlmContext::HostCallback host = vlm ? vlm->callback : nullptr;
    const ProgressCallback callback = context.engineContext->getProgressCallback();
    if (!host && !callback)
        return 0;
    context.progress = x >= 0 ? x : context.progress + (1.0 - context.progress) * 0.001;
    const int answer = host ? host(context.phase, &context.progress) : callback(context.phase, &context.progress);
    if (answer == kProgressCancel)
        context.cancelled = true;
    return answer;
}

int64_t TirkReporter::wallSeconds() { return static_cast<int64_t>(std::time(nullptr)); }

int64_t TirkReporter::cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<int64_t>(t.tv_sec);
}

} // namespace dadozur

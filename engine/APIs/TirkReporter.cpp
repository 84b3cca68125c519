#include "APIs/TirkReporter.h"

#include "APIs/TirkPerContextData.h"
#include "APIs/VlmContext.h"
#include "Status/Exception.h"
#include "Xml/Storable.h"
#include "Xml/XmlNode.h"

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
}

// A fraction reaches the host as the three fractions the base makes of it.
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
}

void TirkReporter::setTaskCount(int32_t count)
{
    m_record.cpuStart[2] = cpuSeconds();
    m_record.wallStart[2] = wallSeconds();
    SimpleReporter::setTaskCount(count);
}

void TirkReporter::beginTask(int32_t index, int32_t jobCount)
{
    m_record.cpuStart[1] = cpuSeconds();
    m_record.wallStart[1] = wallSeconds();
    SimpleReporter::beginTask(index, jobCount);
}

void TirkReporter::beginJob(int32_t index)
{
    m_record.cpuStart[0] = cpuSeconds();
    m_record.wallStart[0] = wallSeconds();
    SimpleReporter::beginJob(index);
}

void TirkReporter::endJob()
{
    m_record.cpuStart[0] = m_record.wallStart[0] = 0;
    SimpleReporter::endJob();
}

void TirkReporter::endTask()
{
    m_record.cpuStart[1] = m_record.wallStart[1] = 0;
    SimpleReporter::endTask();
}

void TirkReporter::endTasks()
{
    m_record.cpuStart[2] = m_record.wallStart[2] = 0;
    SimpleReporter::endTasks();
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

File* TirkReporter::saveStep(SaveContext& context)
{
    if (context.cancelled || !context.file)
        return nullptr;
    report(context, -1.0);
    return context.file;
}

XmlNode* TirkReporter::loadStep(SaveContext& context, const char* name)
{
    if (context.cancelled)
        return nullptr;
    report(context, -1.0);
    XmlNode* node = context.node;
    return node && node->getName() == name ? node : nullptr;
}

int64_t TirkReporter::wallSeconds() { return static_cast<int64_t>(std::time(nullptr)); }

int64_t TirkReporter::cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<int64_t>(t.tv_sec);
}

} // namespace dadozur

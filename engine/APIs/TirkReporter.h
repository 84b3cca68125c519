#pragma once

// The reporter through which the light mapper's progress reaches the host's
// light-map callback: a console reporter that also keeps the record the host
// reads (phase, the three fractions, the counters, when each level started)
// and hands it to its hook. The hook's cancel answer (0x3105) ends the three
// levels and raises UserBreakException. Every call goes on to the next
// reporter (setNext). Also the progress of scene-file saving and loading
// (report).

#include "Status/Reporter.h"

#include <cstdint>

namespace dadozur {

class File;
class SaveContext;
class XmlNode;

class TirkReporter : public SimpleReporter {
public:
    // What the hook receives. The fields up to taskCount are, byte for byte,
    // the host's progress-info record.
    struct ReportRecord {
        int32_t phase = 0; // 0: none
        float level1 = 0.0f;
        float level2 = 0.0f;
        float level3 = 0.0f;
        int32_t jobIndex = 0;
        int32_t jobCount = 0;
        int32_t taskIndex = 0;
        int32_t taskCount = 0;
        // Start times of levels 1, 2, 3; 0 while the level is not running.
        int64_t wallStart[3] = {0, 0, 0}; // calendar seconds
        int64_t cpuStart[3] = {0, 0, 0};  // whole seconds of process CPU time
    };
    using Hook = int (*)(ReportRecord& record);

    // Console output, eight levels deep.
    TirkReporter();

    using SimpleReporter::setProgress;
    void beginStep(const char* caption, int32_t decimals) override;
    void setProgress(float step, float job, float task) override;
    void setTaskCount(int32_t count) override;
    void beginTask(int32_t index, int32_t jobCount) override;
    void beginJob(int32_t index) override;
    void endJob() override;
    void endTask() override;
    void endTasks() override;

    void setHook(Hook hook) { m_hook = hook; }
    const ReportRecord& getRecord() const { return m_record; }

    // Calendar seconds, and whole seconds of the process's CPU time.
    static int64_t wallSeconds();
    static int64_t cpuSeconds();

    // The phase of a light-mapper task name; 0 for any other name.
    static int32_t phaseOf(const char* taskName);

    // Save and load progress: a value of 0 or more becomes the context's
    // progress, a negative one moves it a thousandth of the way to 1; then
    // the host's callback sees (phase, progress) and its cancel answer marks
    // the context cancelled. Answers the callback's answer, or 0 (nothing
    // changed) when the context has no engine state or no callback.
    static int report(SaveContext& context, double x);
    // The first step of writing an element: null once the save is cancelled
    // or where it has no file; else the progress moves on (report) and the
    // file is answered.
    static File* saveStep(SaveContext& context);
    // The first step of reading an element: null once the load is cancelled;
    // else the progress moves on, and the context's node is answered when it
    // is an element named name.
    static XmlNode* loadStep(SaveContext& context, const char* name);

private:
    ReportRecord m_record;
    Hook m_hook = nullptr;
};

static_assert(sizeof(TirkReporter::ReportRecord) == 80, "the record the hook receives");

} // namespace dadozur

#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>

// Progress, counters and results of long computations.
namespace dadozur {

class Reporter {
public:
    virtual void beginStep(const char* caption, int32_t decimals) = 0;
    virtual void setProgress(float step, float job, float task) = 0;
    virtual void setProgress(float fraction) = 0;
    virtual void endStep() = 0;
    virtual void setTaskCount(int32_t count) = 0;
    virtual void beginTask(int32_t index, int32_t jobCount) = 0;
    virtual void beginJob(int32_t index) = 0;
    virtual void endJob() = 0;
    virtual void endTask() = 0;
    virtual void endTasks() = 0;
    virtual void beginSection(const char* caption) = 0;
    virtual void endSection() = 0;
    virtual void printInt(const char* label, int32_t value) = 0;
    virtual void printDouble(const char* label, double value) = 0;
    virtual void printPercent(const char* label, double fraction) = 0;
    virtual void printVector3(const char* label, double x, double y, double z) = 0;
    virtual void printVector4(const char* label, float a, float b, float c, float d) = 0;

protected:
    ~Reporter() = default;
};

// The in-place percentage display of a console reporter.
class ProgressLine {
public:
    explicit ProgressLine(int32_t decimals = 0);
    // The text to show, or null when no shown value changed.
    const char* update(float a, float b, float c);
    float getFraction(int32_t i) const;

private:
    int32_t m_lastShown[3] = {-1, -1, -1};
    float m_fraction[3] = {0, 0, 0};
    float m_scale;
    int32_t m_decimals;
    char m_text[512];
};

// Passes every call on to the next reporter, when there is one (not owned).
// A reporter that does work of its own on a call does it, then calls this.
class ChainedReporter : public Reporter {
public:
    explicit ChainedReporter(Reporter* next = nullptr) : m_next(next) {}
    virtual ~ChainedReporter() = default;

    void setNext(Reporter* next) { m_next = next; }
    Reporter* next() const { return m_next; }

    void beginStep(const char* caption, int32_t decimals) override { if (m_next) m_next->beginStep(caption, decimals); }
    void setProgress(float step, float job, float task) override { if (m_next) m_next->setProgress(step, job, task); }
    void setProgress(float fraction) override { if (m_next) m_next->setProgress(fraction); }
    void endStep() override { if (m_next) m_next->endStep(); }
    void setTaskCount(int32_t count) override { if (m_next) m_next->setTaskCount(count); }
    void beginTask(int32_t index, int32_t jobCount) override { if (m_next) m_next->beginTask(index, jobCount); }
    void beginJob(int32_t index) override { if (m_next) m_next->beginJob(index); }
    void endJob() override { if (m_next) m_next->endJob(); }
    void endTask() override { if (m_next) m_next->endTask(); }
    void endTasks() override { if (m_next) m_next->endTasks(); }
    void beginSection(const char* caption) override { if (m_next) m_next->beginSection(caption); }
    void endSection() override { if (m_next) m_next->endSection(); }
    void printInt(const char* label, int32_t value) override { if (m_next) m_next->printInt(label, value); }
    void printDouble(const char* label, double value) override { if (m_next) m_next->printDouble(label, value); }
    void printPercent(const char* label, double fraction) override { if (m_next) m_next->printPercent(label, fraction); }
    void printVector3(const char* label, double x, double y, double z) override
    {
        if (m_next)
            m_next->printVector3(label, x, y, z);
    }
    void printVector4(const char* label, float a, float b, float c, float d) override
    {
        if (m_next)
            m_next->printVector4(label, a, b, c, d);
    }

private:
    Reporter* m_next;
};

// An indented text log with in-place percentages, on stdout or in a file;
// every call then goes on to the next reporter. A fraction goes on as the
// three fractions it is shown as.
class SimpleReporter : public ChainedReporter {
public:
    SimpleReporter(int32_t maximumDepth, const char* fileName);
    virtual ~SimpleReporter();
    SimpleReporter(const SimpleReporter&) = delete;
    SimpleReporter& operator=(const SimpleReporter&) = delete;

    void beginStep(const char* caption, int32_t decimals) override;
    void setProgress(float step, float job, float task) override;
    void setProgress(float fraction) override;
    void endStep() override;
    void setTaskCount(int32_t count) override;
    void beginTask(int32_t index, int32_t jobCount) override;
    void beginJob(int32_t index) override;
    void endTask() override;
    void endTasks() override;
    void beginSection(const char* caption) override;
    void endSection() override;
    void printInt(const char* label, int32_t value) override;
    void printDouble(const char* label, double value) override;
    void printPercent(const char* label, double fraction) override;
    void printVector3(const char* label, double x, double y, double z) override;
    void printVector4(const char* label, float a, float b, float c, float d) override;

    int32_t getDepth() const { return m_depth; }
    const char* getFileName() const { return m_fileName; }
    int32_t getJobIndex() const { return m_jobIndex; }
    int32_t getJobCount() const { return m_jobCount; }
    int32_t getTaskIndex() const { return m_taskIndex; }
    int32_t getTaskCount() const { return m_taskCount; }

    // Tests and the host reporter may redirect the console output.
    void setConsoleStream(std::ostream* out);

private:
    void writeIndent(int32_t depth);
    void startLine();
    void labelPart(const char* label);

    bool m_console;
    std::ostream* m_out;
    std::unique_ptr<std::ostream> m_ownedFile;
    int32_t m_depth = 0;
    int32_t m_maximumDepth;
    bool m_lineOpen = false;
    int32_t m_lineWidth = 40;
    ProgressLine m_progress;
    const char* m_fileName;
    int32_t m_jobIndex = 0;
    int32_t m_jobCount = 0;
    int32_t m_taskIndex = 0;
    int32_t m_taskCount = 0;
    bool m_jobTaskPending = false;
};

} // namespace dadozur

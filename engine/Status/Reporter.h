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

// An indented text log with in-place percentages, on stdout or in a file.
class SimpleReporter : public Reporter {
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
    void endJob() override;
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

#include "Status/Reporter.h"

#include "DataStructures/CFormat.h"
#include "Status/Exception.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

namespace dadozur {

namespace {
constexpr const char* kSource = "Status/Reporter";

void writeRepeated(std::ostream& out, char c, int32_t n)
{
    for (int32_t i = 0; i < n; ++i)
        out.put(c);
}
} // namespace

ProgressLine::ProgressLine(int32_t decimals)
{
    if (decimals >= 6)
        throw new InvalidOperationException(kSource, 32);
    if (decimals < 0)
        decimals = 0;
    m_decimals = decimals;
    float scale = 100.0f;
    for (int32_t i = 0; i < decimals; ++i)
        scale *= 10.0f;
    m_scale = scale;
    m_text[0] = 0;
}

const char* ProgressLine::update(float a, float b, float c)
{
    const float values[3] = {a, b, c};
    bool changed = false;
    for (int i = 0; i < 3; ++i) {
        m_fraction[i] = values[i];
        // A bad fraction (not finite, far outside 0..1) must not overflow the conversion.
        const double scaled = std::isfinite(values[i]) ? std::clamp(double(values[i]) * m_scale, -1e9, 1e9) : 0.0;
        const int32_t n = static_cast<int32_t>(scaled);
        if (n != m_lastShown[i])
            changed = true;
        m_lastShown[i] = n;
    }
    if (!changed)
        return nullptr;
    int32_t written = 0;
    for (int i = 0; i < 3; ++i) {
        const size_t room = sizeof m_text - static_cast<size_t>(written);
        int n;
        if (m_decimals > 0)
            n = formatC(m_text + written, room, "%*.*f%% ", m_decimals + 4, m_decimals,
                        static_cast<double>(m_fraction[i]) * 100.0);
        else
            n = formatC(m_text + written, room, "%3d%% ", m_lastShown[i]);
        written += std::clamp(n, 0, static_cast<int>(room) - 1);
    }
    const int32_t back = std::min<int32_t>(written, static_cast<int32_t>(sizeof m_text) - 1 - written);
    std::memset(m_text + written, '\b', static_cast<size_t>(back));
    m_text[written + back] = 0;
    return m_text;
}

float ProgressLine::getFraction(int32_t i) const
{
    if (i < 0 || i > 2)
        throw new InvalidOperationException(kSource, 42);
    return m_fraction[i];
}

SimpleReporter::SimpleReporter(int32_t maximumDepth, const char* fileName)
    : m_console(fileName == nullptr), m_out(&std::cout), m_maximumDepth(maximumDepth), m_progress(0),
      m_fileName(fileName)
{
    if (fileName) {
        auto file = std::make_unique<std::ofstream>(fileName, std::ios::out | std::ios::trunc | std::ios::binary);
        m_out = file.get();
        m_ownedFile = std::move(file);
    }
}

SimpleReporter::~SimpleReporter() = default;

void SimpleReporter::setConsoleStream(std::ostream* out)
{
    if (m_console && out)
        m_out = out;
}

void SimpleReporter::writeIndent(int32_t depth)
{
    writeRepeated(*m_out, ' ', std::clamp(2 * depth, 0, 64));
}

void SimpleReporter::startLine()
{
    if (m_lineOpen) {
        writeRepeated(*m_out, ' ', 36);
        m_out->put('\n');
        m_lineOpen = false;
    }
    writeIndent(m_depth);
}

void SimpleReporter::beginStep(const char* caption, int32_t decimals)
{
    if (m_depth < m_maximumDepth) {
        if (m_jobTaskPending) {
            startLine();
            if (m_jobCount <= 0)
                *m_out << "J() ";
            else
                *m_out << "J(" << m_jobIndex + 1 << "/" << m_jobCount << ") ";
            if (m_taskCount <= 0)
                *m_out << "T()";
            else
                *m_out << "T(" << m_taskIndex + 1 << "/" << m_taskCount << ")";
            *m_out << "\n";
        }
        startLine();
        const char* text = caption ? caption : "";
        *m_out << text;
        const int32_t pad = m_lineWidth - 2 * m_depth - static_cast<int32_t>(std::strlen(text));
        writeRepeated(*m_out, ' ', std::clamp(pad, 0, 64));
        m_lineOpen = true;
        m_progress = ProgressLine(decimals);
    }
    ++m_depth;
    m_jobTaskPending = false;
    ChainedReporter::beginStep(caption, decimals);
}

void SimpleReporter::setProgress(float step, float job, float task)
{
    if (m_depth < m_maximumDepth && m_console) {
        if (const char* text = m_progress.update(step, job, task)) {
            if (!m_lineOpen)
                writeIndent(m_depth);
            *m_out << text;
            m_out->flush();
            m_lineOpen = true;
        }
    }
    ChainedReporter::setProgress(step, job, task);
}

void SimpleReporter::setProgress(float fraction)
{
    const float job = m_jobCount > 1 ? m_progress.getFraction(1) : fraction;
    const float task = m_taskCount > 1 ? m_progress.getFraction(2) : job;
    setProgress(fraction, job, task);
}

void SimpleReporter::endStep()
{
    --m_depth;
    if (m_depth < m_maximumDepth) {
        if (!m_lineOpen)
            writeIndent(m_depth);
        if (m_console) {
            writeRepeated(*m_out, ' ', 30);
            writeRepeated(*m_out, '\b', 30);
        }
        *m_out << "done.       \n";
        m_lineOpen = false;
        m_out->flush();
    }
    ChainedReporter::endStep();
}

void SimpleReporter::setTaskCount(int32_t count)
{
    m_taskCount = count;
    ChainedReporter::setTaskCount(count);
}

void SimpleReporter::beginTask(int32_t index, int32_t jobCount)
{
    m_taskIndex = index;
    m_jobCount = jobCount;
    ChainedReporter::beginTask(index, jobCount);
}

void SimpleReporter::beginJob(int32_t index)
{
    m_jobIndex = index;
    m_jobTaskPending = true;
    ChainedReporter::beginJob(index);
}

void SimpleReporter::endTask()
{
    m_jobIndex = 0;
    m_jobCount = 0;
    ChainedReporter::endTask();
}

void SimpleReporter::endTasks()
{
    m_jobIndex = m_jobCount = m_taskIndex = m_taskCount = 0;
    ChainedReporter::endTasks();
}

void SimpleReporter::beginSection(const char* caption)
{
    if (m_depth < m_maximumDepth) {
        startLine();
        *m_out << (caption ? caption : "") << " :";
        m_lineOpen = true;
    }
    ++m_depth;
    ChainedReporter::beginSection(caption);
}

void SimpleReporter::endSection()
{
    --m_depth;
    if (m_depth < m_maximumDepth && m_lineOpen) {
        writeRepeated(*m_out, ' ', 36);
        m_out->put('\n');
        m_out->flush();
        m_lineOpen = false;
    }
    ChainedReporter::endSection();
}

void SimpleReporter::labelPart(const char* label)
{
    if (m_lineOpen) {
        writeRepeated(*m_out, ' ', 36);
        m_out->put('\n');
    }
    writeIndent(m_depth);
    const char* text = label ? label : "";
    *m_out << text << ' ';
    const int32_t dots = m_lineWidth - 2 * m_depth - 2 - static_cast<int32_t>(std::strlen(text));
    writeRepeated(*m_out, '.', std::clamp(dots, 0, 64));
    *m_out << ' ';
    m_lineOpen = false;
}

void SimpleReporter::printInt(const char* label, int32_t value)
{
    if (m_depth < m_maximumDepth) {
        labelPart(label);
        *m_out << value << "\n";
    }
    ChainedReporter::printInt(label, value);
}

void SimpleReporter::printDouble(const char* label, double value)
{
    if (m_depth < m_maximumDepth) {
        labelPart(label);
        m_out->precision(4);
        *m_out << value << "\n";
    }
    ChainedReporter::printDouble(label, value);
}

void SimpleReporter::printPercent(const char* label, double fraction)
{
    if (m_depth < m_maximumDepth) {
        labelPart(label);
        m_out->precision(4);
        *m_out << fraction * 100.0 << " %\n";
    }
    ChainedReporter::printPercent(label, fraction);
}

void SimpleReporter::printVector3(const char* label, double x, double y, double z)
{
    if (m_depth < m_maximumDepth) {
        labelPart(label);
        *m_out << "(" << x << "," << y << "," << z << ")\n";
    }
    ChainedReporter::printVector3(label, x, y, z);
}

void SimpleReporter::printVector4(const char* label, float a, float b, float c, float d)
{
    if (m_depth < m_maximumDepth) {
        labelPart(label);
        *m_out << "(" << a << "," << b << "," << c << "," << d << ")\n";
    }
    ChainedReporter::printVector4(label, a, b, c, d);
}

} // namespace dadozur

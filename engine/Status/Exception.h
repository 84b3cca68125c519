#pragma once

#include "DataStructures/String.h"
#include "Vexa/VexaExport.h"

#include <cstdint>
#include <memory>
#include <ostream>

// The engine's failures. Each is raised as a heap object naming the source and
// line of the raise (throw new XxxException("Folder/Source", line, ...)); the
// handler that catches the pointer deletes it (ExceptionPtr does so).
namespace dadozur {

class File;

class Exception {
public:
    Exception(const String& sourceFile, int32_t line);
    // Virtual so that a handler may delete any exception through the base.
    virtual ~Exception();

    virtual String getName() const;
    virtual String getDetails() const;

    // "[" name " in " source ", line " line "] " details
    String describe() const;
    // Appends describe() and a newline to "exceptions.txt" in the current folder.
    void logToFile() const;

    const String& getSourceFile() const { return m_sourceFile; }
    int32_t getLine() const { return m_line; }

private:
    String m_sourceFile;
    int32_t m_line;
};

std::ostream& operator<<(std::ostream& out, const Exception& e);

using ExceptionPtr = std::unique_ptr<Exception>;

#define DADOZUR_SIMPLE_EXCEPTION(NAME)                                           \
    class NAME : public Exception {                                              \
    public:                                                                      \
        NAME(const String& sourceFile, int32_t line) : Exception(sourceFile, line) {} \
        String getName() const override { return #NAME; }                         \
    };

DADOZUR_SIMPLE_EXCEPTION(OutOfMemoryException)
DADOZUR_SIMPLE_EXCEPTION(UserBreakException)
DADOZUR_SIMPLE_EXCEPTION(TodoException)
DADOZUR_SIMPLE_EXCEPTION(InvalidOperationException)
DADOZUR_SIMPLE_EXCEPTION(WrongVersionException)
DADOZUR_SIMPLE_EXCEPTION(NullPointerException)
DADOZUR_SIMPLE_EXCEPTION(HashTableCapacityException)
#undef DADOZUR_SIMPLE_EXCEPTION

class NotEnoughMemoryException : public Exception {
public:
    NotEnoughMemoryException(const String& sourceFile, int32_t line, uint64_t needed, uint64_t available)
        : Exception(sourceFile, line), m_needed(needed), m_available(available) {}
    String getName() const override { return "NotEnoughMemoryException"; }
    uint64_t getNeeded() const { return m_needed; }
    uint64_t getAvailable() const { return m_available; }

private:
    uint64_t m_needed;
    uint64_t m_available;
};

class InvalidArgumentException : public Exception {
public:
    InvalidArgumentException(const String& sourceFile, int32_t line, const String& argument)
        : Exception(sourceFile, line), m_argument(argument) {}
    String getName() const override { return "InvalidArgumentException"; }
    String getDetails() const override { return m_argument; }

private:
    String m_argument;
};

class InvalidPointerException : public Exception {
public:
    InvalidPointerException(const String& sourceFile, int32_t line, const void* pointer)
        : Exception(sourceFile, line), m_pointer(pointer) {}
    String getName() const override { return "InvalidPointerException"; }
    String getDetails() const override;
    const void* getPointer() const { return m_pointer; }

private:
    const void* m_pointer;
};

class MemoryLeakException : public InvalidPointerException {
public:
    MemoryLeakException(const String& sourceFile, int32_t line, const void* pointer)
        : InvalidPointerException(sourceFile, line, pointer) {}
    String getName() const override { return "MemoryLeakException"; }
};

class IndexOutOfRangeException : public Exception {
public:
    IndexOutOfRangeException(const String& sourceFile, int32_t line, int32_t index)
        : Exception(sourceFile, line), m_index(index) {}
    String getName() const override { return "IndexOutOfRangeException"; }
    String getDetails() const override;
    int32_t getIndex() const { return m_index; }

private:
    int32_t m_index;
};

class UnknownParameterException : public Exception {
public:
    UnknownParameterException(const String& sourceFile, int32_t line, const char* key)
        : Exception(sourceFile, line), m_key(key) {}
    String getName() const override { return "UnknownParameterException"; }
    String getDetails() const override;
    const char* getKey() const { return m_key; }

private:
    const char* m_key;
};

class SemaphoreTimeoutException : public Exception {
public:
    SemaphoreTimeoutException(const String& sourceFile, int32_t line, const String& text)
        : Exception(sourceFile, line), m_text(text) {}
    String getName() const override { return "SemaphoreTimeoutException"; }
    String getDetails() const override { return m_text; }

private:
    String m_text;
};

class UnknownImageColorTypeException : public Exception {
public:
    UnknownImageColorTypeException(const String& sourceFile, int32_t line, int32_t colorType)
        : Exception(sourceFile, line), m_colorType(colorType) {}
    String getName() const override { return "UnknownImageColorTypeException"; }
    String getDetails() const override { return String(m_colorType); }
    int32_t getColorType() const { return m_colorType; }

private:
    int32_t m_colorType;
};

class CgException : public Exception {
public:
    CgException(const String& sourceFile, int32_t line, const char* message)
        : Exception(sourceFile, line), m_message(message ? message : "") {}
    String getName() const override { return "CgException"; }
    String getDetails() const override { return String("description: ") + m_message; }

private:
    // Kept as a copy: a shader compiler's message buffer does not outlive the call.
    String m_message;
};

class FileException : public Exception {
public:
    FileException(const String& sourceFile, int32_t line, const String& message, File* file)
        : Exception(sourceFile, line), m_message(message), m_file(file) {}
    String getName() const override { return "FileException"; }
    String getDetails() const override { return m_message; }
    File* getFile() const { return m_file; }

private:
    String m_message;
    File* m_file;
};

} // namespace dadozur

#include "APIs/TirkMemException.h"

struct VEXA_EXPORT TirkCancelException {};

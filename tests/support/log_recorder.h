// Every text the logging core, the debug print and Qt's message handler give out while the
// recorder lives. Header only.
#pragma once

#include "zelkor_core/logging.h"
#include "zelkor_core/print_capture.h"

#include <QString>
#include <QtGlobal>

#include <mutex>
#include <string>
#include <vector>

class LogRecorder
{
public:
    LogRecorder()
    {
        addLogSink(&LogRecorder::sink, this);
        s_recorder = this;
        m_previous = qInstallMessageHandler(&LogRecorder::message);
    }
    ~LogRecorder()
    {
        qInstallMessageHandler(m_previous);
        s_recorder = nullptr;
        removeLogSink(&LogRecorder::sink, this);
    }
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    // Every text given out so far.
    std::vector<std::string> texts() const
    {
        std::vector<std::string> all = PrintCapture::texts();
        std::lock_guard<std::mutex> guard(m_mutex);
        all.insert(all.end(), m_texts.begin(), m_texts.end());
        return all;
    }
    // Whether any text given out contains the text.
    bool saw(const QString& text) const
    {
        const std::string wanted = text.toStdString();
        for (const std::string& line : texts())
            if (line.find(wanted) != std::string::npos)
                return true;
        return false;
    }
    std::size_t count() const
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_texts.size() + PrintCapture::texts().size();
    }

private:
    static void sink(unsigned int, long, const char* text, void* context)
    {
        auto* self = static_cast<LogRecorder*>(context);
        std::lock_guard<std::mutex> guard(self->m_mutex);
        self->m_texts.emplace_back(text);
    }
    static void message(QtMsgType, const QMessageLogContext&, const QString& text)
    {
        if (!s_recorder)
            return;
        std::lock_guard<std::mutex> guard(s_recorder->m_mutex);
        s_recorder->m_texts.push_back(text.toStdString());
    }

    static inline LogRecorder* s_recorder = nullptr;
    PrintCapture m_print;
    QtMessageHandler m_previous = nullptr;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_texts;
};

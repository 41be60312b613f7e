// Shared by the IO-module benchmarks: a project of IO modules whose module main scripts the
// benchmark writes, and the bare comparison, a high-priority event to an object on another
// QThread that does some work there and answers through a std::future.
#pragma once

#include "model/io_m_meta_types.h"
#include "model/io_module.h"
#include "project/project_kind_record.h"
#include "project/project_kind_tables.h"

#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>

#include <climits>
#include <functional>
#include <future>
#include <utility>

// `count` modules of API 2.7.0, each running `script` as its module main script.
struct IoMBenchProject
{
    IoMBenchProject(int count, const QByteArray& script)
    {
        registerIoMMetaTypes();
        dbId = Archive::Database::create(makePendaxKindRecord(INT_MAX, INT_MAX),
                                         projectKindTable().data(), -1);
        Archive::Database::setDefaultId(dbId);
        Archive::EditTransaction transaction(dbId);
        for (int i = 0; i < count; ++i) {
            auto module = Archive::ObjectPtr<IoModule>::create();
            IoMPackage package;
            package.uuid = QUuid::createUuid();
            package.name = QStringLiteral("Bench %1").arg(i);
            package.ioModuleApiVersion = SoftwareVersion(2, 7, 0);
            package.moduleMain = QStringLiteral("main.lua");
            const QString folder = modules() + QLatin1Char('/') + package.uuid.toString();
            QDir().mkpath(folder);
            QFile file(folder + QStringLiteral("/main.lua"));
            file.open(QIODevice::WriteOnly);
            file.write(script);
            module->setPackage(package);
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(getArrayIdForType<IoModule>(), id, module, dbId);
        }
        transaction.commit();
    }
    ~IoMBenchProject() { Archive::Database::destroy(dbId); }

    QString modules() const { return root.filePath(QStringLiteral("io_modules")); }

    QTemporaryDir root;
    int dbId = -1;
};

// The bare round trip: `work` runs on the receiver's thread, then the poster's wait ends.
class IoMBenchRoundTrip
{
public:
    explicit IoMBenchRoundTrip(std::function<void()> work) : m_receiver(new Receiver)
    {
        m_receiver->work = std::move(work);
        m_receiver->moveToThread(&m_thread);
        QObject::connect(&m_thread, &QThread::finished, m_receiver, &QObject::deleteLater);
        m_thread.start();
    }
    ~IoMBenchRoundTrip()
    {
        m_thread.quit();
        m_thread.wait();
    }

    void run()
    {
        std::promise<void> promise;
        std::future<void> answer = promise.get_future();
        QCoreApplication::postEvent(m_receiver, new Event(std::move(promise)),
                                    Qt::HighEventPriority);
        answer.wait();
    }

private:
    class Event : public QEvent
    {
    public:
        explicit Event(std::promise<void> answer) : QEvent(type()), promise(std::move(answer)) {}
        static QEvent::Type type()
        {
            static const QEvent::Type id = static_cast<QEvent::Type>(QEvent::registerEventType());
            return id;
        }
        std::promise<void> promise;
    };

    class Receiver : public QObject
    {
    public:
        bool event(QEvent* event) override
        {
            if (event->type() != Event::type())
                return QObject::event(event);
            if (work)
                work();
            static_cast<Event*>(event)->promise.set_value();
            return true;
        }
        std::function<void()> work;
    };

    QThread m_thread;
    Receiver* m_receiver;
};

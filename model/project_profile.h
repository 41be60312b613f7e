// The project's profile as the project-properties wizard edits it: its name, its author and
// free notes.
#pragma once

#include <QString>

struct ProjectProfile
{
    bool operator==(const ProjectProfile& other) const
    {
        return userName == other.userName && author == other.author && notes == other.notes;
    }
    bool operator!=(const ProjectProfile& other) const { return !(*this == other); }

    QString userName;
    QString author;
    QString notes;
};

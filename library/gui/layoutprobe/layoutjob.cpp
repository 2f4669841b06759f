/*
 * Defines the job's constructor, private so that LayoutProbe, its friend, makes jobs.
 */
#include "gui/layoutprobe/layoutjob.h"

namespace layoutprobe {

LayoutJob::LayoutJob() = default;

} // namespace layoutprobe

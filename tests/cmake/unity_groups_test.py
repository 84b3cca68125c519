#!/usr/bin/env python3
"""The unity grouping keeps apart what would not compile together: a source
that includes X11's headers (whose macros None, Status, Bool reach every
source after it) is compiled alone, also when it reaches them only through
a project header that includes another (in a cycle of includes too); two plain sources share a group.
Arguments: the grouping script."""
import os
import subprocess
import sys
import tempfile

script = sys.argv[1]
with tempfile.TemporaryDirectory() as folder:
    sources = {
        'window.cpp': '#include <X11/Xlib.h>\nint Window() { return 0; }\n',
        'context.cpp': '#include <GL/glx.h>\nint Context() { return 0; }\n',
        'file.cpp': 'enum class LastOp { None, Read };\nint File() { return 1; }\n',
        'other.cpp': 'int Other() { return 2; }\n',
        'frame.cpp': '#include "gui/Frame.h"\nint Frame() { return 3; }\n',
        'view.cpp': '#include "gui/View.h"\nint View() { return 4; }\n',
    }
    headers = {
        'gui/Frame.h': '#pragma once\n#include "gui/View.h"\n#include "gui/Surface.h"\nint Frame();\n',
        'gui/View.h': '#pragma once\n#include "gui/Frame.h"\nint View();\n',
        'gui/Surface.h': '#pragma once\n#include <GL/glx.h>\n',
    }
    for name, text in list(sources.items()) + list(headers.items()):
        os.makedirs(os.path.dirname(os.path.join(folder, name)), exist_ok=True)
        with open(os.path.join(folder, name), 'w') as f:
            f.write(text)
    requests = os.path.join(folder, 'requests')
    output = os.path.join(folder, 'groups')
    with open(requests, 'w') as f:
        f.write('= t\n' + ''.join(os.path.join(folder, n) + '\n' for n in sources))
    subprocess.run([sys.executable, script, '12', requests, output], check=True)
    groups = {}
    for line in open(output):
        if line.startswith('='):
            continue
        group, path = line.split(' ', 1)
        groups[os.path.basename(path.strip())] = int(group)
    failures = []
    for name in ('window.cpp', 'context.cpp', 'frame.cpp', 'view.cpp'):
        if groups.get(name) != -1:
            failures.append('%s is grouped (%s), not alone' % (name, groups.get(name)))
    if groups.get('file.cpp', -1) == -1 or groups.get('file.cpp') != groups.get('other.cpp'):
        failures.append('the plain sources do not share a group: %s' % groups)
    if failures:
        sys.exit('\n'.join(failures))

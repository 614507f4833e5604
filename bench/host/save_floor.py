"""The floor of a project save: the same safe writes done by a script, on the same disk.

For each file: the text it replaces is copied into a backup folder under a temporary name, synced and
renamed into place; then the new text is written under a temporary name, synced and renamed over the
file; after each rename the folder is synced. Prints the seconds the writes took (the interpreter's
start is not counted).
Usage: python3 save_floor.py PROJECT RUN_NAME FILE_COUNT
"""
import os
import sys
import time


def safe_write(folder, name, data):
    temporary = os.path.join(folder, "." + name + ".floor.tmp")
    descriptor = os.open(temporary, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o666)
    try:
        os.write(descriptor, data)
        os.fsync(descriptor)
    finally:
        os.close(descriptor)
    os.rename(temporary, os.path.join(folder, name))
    # The rename lasts only once the folder's entry is on disk, as the host makes sure too.
    folder_descriptor = os.open(folder, os.O_RDONLY | os.O_DIRECTORY)
    try:
        os.fsync(folder_descriptor)
    finally:
        os.close(folder_descriptor)


def main():
    project, run, count = sys.argv[1], sys.argv[2], int(sys.argv[3])
    scenes = os.path.join(project, "scenes")
    backup = os.path.join(project, ".pokira", "backups", run, "scenes")
    names = ["s%03d.json" % index for index in range(count)]
    start = time.perf_counter()
    os.makedirs(backup)
    for name in names:
        with open(os.path.join(scenes, name), "rb") as old:
            safe_write(backup, name, old.read())
        safe_write(scenes, name, ("{\"id\": \"%s\", \"v\": \"%s\"}\n" % (name, run)).encode() * 300)
    print(time.perf_counter() - start)


main()

#!/usr/bin/env bash
# A print server of the tests' own, with one queue that keeps every job it is sent as a file.
#
#   print-capture.sh DIR          start the server kept in DIR (a folder of its own, made when
#                                 missing) or find it running, and set up its queue (again);
#                                 prints, one a line:
#                                   CUPS_SERVER=<the server's socket: clients find it by this>
#                                   PRINTER=<the queue's name>
#                                   JOBS=<folder where job <id> lands as job-<id>.pdf>
#                                   STARTED=yes|no  (yes: the caller owns the server, stops it)
#   print-capture.sh DIR --stop   stop the server kept in DIR, and no other
#
# The server has its own configuration, spool and socket in DIR: the system's print server,
# running or not, and its printers are never touched, and the queue is nobody's default (a
# test picks it by name). The queue is raw, so the program's own PDF passes through untouched
# and can be read back with pdftotext. Works as root and as any other user.
# Needs cups-daemon and cups-client (scripts/ensure-deps.sh --tests). Exit status 77: they are
# missing, a test should skip; any other failure is an error.
set -euo pipefail

if [ $# -lt 1 ] || [ -z "$1" ]; then
    echo "usage: $0 DIR [--stop]" >&2
    exit 2
fi
mkdir -p "$1"
dir=$(cd "$1" && pwd)
queue=quorvane-capture
jobs=$dir/jobs
# "<server's process id> <process id of the one who owns it>" while the server runs.
record=$dir/server
# Socket addresses hold some 100 bytes: a deep build folder gets a short one elsewhere.
socket=$dir/cups.sock
if [ ${#socket} -gt 100 ]; then
    socket=${TMPDIR:-/tmp}/quorvane-print-$(id -u)-$(printf '%s' "$dir" | cksum | cut -d' ' -f1)/cups.sock
fi
export CUPS_SERVER=$socket
# cupsd and lpadmin live in sbin, which an ordinary user's PATH often leaves out.
export PATH=$PATH:/usr/sbin:/sbin

# The process id of the server kept in DIR while it runs (a process of that id started with
# this folder's configuration, so never another cupsd), else nothing.
server_pid() {
    local pid owner
    [ -r "$record" ] && read -r pid owner <"$record" || return 0
    [ -n "$pid" ] && [ -r "/proc/$pid/cmdline" ] || return 0
    if tr '\0' '\n' <"/proc/$pid/cmdline" 2>/dev/null | grep -qxF -- "$dir/etc/cupsd.conf"; then
        echo "$pid"
    fi
}

server_answers() {
    timeout 5 lpstat -r 2>/dev/null | grep -q "is running"
}

stop_server() {
    local pid
    pid=$(server_pid)
    if [ -n "$pid" ]; then
        kill -TERM "$pid" 2>/dev/null || true
        for _ in $(seq 100); do
            [ -n "$(server_pid)" ] || break
            sleep 0.1
        done
        if [ -n "$(server_pid)" ]; then
            kill -KILL "$pid" 2>/dev/null || true
        fi
    fi
    rm -f "$record"
}

if [ "${2:-}" = "--stop" ]; then
    stop_server
    exit 0
fi

for program in cupsd lpadmin lpstat; do
    if ! command -v "$program" >/dev/null; then
        echo "print-capture: $program is missing (Debian packages cups-daemon and cups-client:" \
             "scripts/ensure-deps.sh --tests installs them)" >&2
        exit 77
    fi
done

# A fresh start wipes the server's folders in DIR: never in a folder that holds anything else.
if [ ! -e "$dir/.print-capture" ]; then
    if [ -n "$(ls -A "$dir")" ]; then
        echo "print-capture: $dir holds other files; give it a folder of its own" >&2
        exit 2
    fi
    touch "$dir/.print-capture"
fi

started=no
pid=$(server_pid)
if [ -n "$pid" ]; then
    read -r _ owner <"$record"
    # Left behind by a caller that is gone (a test that crashed): this caller takes it over.
    if ! kill -0 "$owner" 2>/dev/null; then
        echo "$pid $PPID" >"$record"
        started=yes
    fi
else
    started=yes
    rm -rf "${dir:?}/etc" "${dir:?}/bin" "$dir/spool" "$dir/cache" "$dir/state" "$dir/log" "$jobs"
    mkdir -p "$dir/etc" "$dir/bin/backend" "$dir/spool/tmp" "$dir/cache" "$dir/state" "$dir/log" \
             "$jobs" "$(dirname "$socket")"
    chmod 755 "$dir/bin" "$dir/bin/backend"
    ln -s /usr/lib/cups/daemon "$dir/bin/daemon"
    # A copy of the server program: a confinement profile written for the system's own server
    # (AppArmor's, on Debian) is bound to its path and would keep this one out of DIR.
    install -m 755 "$(command -v cupsd)" "$dir/bin/cupsd"

    cat >"$dir/etc/cups-files.conf" <<EOF
ServerRoot $dir/etc
ServerBin $dir/bin
StateDir $dir/state
CacheDir $dir/cache
RequestRoot $dir/spool
TempDir $dir/spool/tmp
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
Printcap $dir/state/printcap
FileDevice No
EOF
    cat >"$dir/etc/cupsd.conf" <<EOF
Listen $socket
Browsing No
WebInterface No
LogLevel info
PreserveJobHistory No
PreserveJobFiles No
ErrorPolicy abort-job
DefaultAuthType None
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
    # Called with the job as its sixth argument or on standard input. Executable by its owner
    # only: a server running as root then runs it as root, able to write into DIR.
    cat >"$dir/bin/backend/capture" <<EOF
#!/bin/sh
if [ \$# -eq 0 ]; then echo 'direct capture "Unknown" "Quorvane test capture"'; exit 0; fi
out=$jobs/job-\$1.pdf
if [ -n "\$6" ]; then cat "\$6" >"\$out.part"; else cat >"\$out.part"; fi || exit 1
chmod 644 "\$out.part" && mv "\$out.part" "\$out"
EOF
    chmod 700 "$dir/bin/backend/capture"

    # In the foreground of a background job, so that its process id is known exactly.
    "$dir/bin/cupsd" -f -c "$dir/etc/cupsd.conf" -s "$dir/etc/cups-files.conf" \
        </dev/null >>"$dir/log/cupsd.log" 2>&1 &
    pid=$!
    echo "$pid $PPID" >"$record"
    deadline=$((SECONDS + 10))
    while [ $SECONDS -lt $deadline ]; do
        server_answers && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if ! server_answers; then
        echo "print-capture: the print server did not start; its log says:" >&2
        tail -n 20 "$dir/log/cupsd.log" "$dir/log/error_log" >&2 2>/dev/null || true
        stop_server
        exit 1
    fi
fi

# -E after -p: enabled and accepting jobs. No driver: a raw queue.
if ! timeout 20 lpadmin -p "$queue" -E -v capture:/ -o printer-error-policy=abort-job; then
    echo "print-capture: could not set up the queue $queue" >&2
    [ "$started" = no ] || stop_server
    exit 1
fi

echo "CUPS_SERVER=$socket"
echo "PRINTER=$queue"
echo "JOBS=$jobs"
echo "STARTED=$started"

#!/bin/bash
# not-allowed.sh DRIVE: plays camera/not-allowed.drive as the user nobody, with a camera that only root may open, as a
# person outside the camera's group meets it. Skipped (77) where that cannot be done: not as root, or where nobody may
# not reach the program or the scripts.
set -u
drive=$1
script=tests/journeys/camera/not-allowed.drive
if [ "$(id -u)" != 0 ] || ! command -v setpriv > /dev/null; then
  echo "Skipped: needs root and setpriv to become another user"
  exit 77
fi
as_nobody=(setpriv --reuid="$(id -u nobody)" --regid="$(id -g nobody)" --clear-groups)
if ! "${as_nobody[@]}" test -x "$drive" -a -r "$script"; then
  echo "Skipped: the user nobody may not reach $drive or $script"
  exit 77
fi
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
chmod 755 "$folder"
mkdir "$folder/home"
chown nobody "$folder/home"
# Where the camera would be, only root's.
touch "$folder/video0"
chmod 600 "$folder/video0"
HOME=$folder/home "${as_nobody[@]}" "$drive" --camera "$folder/video0" "$script"

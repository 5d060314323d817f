#pragma once

namespace orvessa::content {

/// Makes every JPEG in data/pictures a Texture under the address "pictures/<name>". A file is read on first use.
void RegisterPictures();

}  // namespace orvessa::content
